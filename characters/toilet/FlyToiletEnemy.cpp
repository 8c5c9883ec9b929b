/*
 * Runs the flying toilet from hover to blast. Start launches the patrol and a polling watch; the
 * first successful sight test hands over to the dive routine, which stops the patrol, fixes its
 * aim and lets one tween carry the body to a wall. A solid contact leads to the explosion, which
 * kills what it reaches and then the toilet itself. The flags for watching and for the dive's
 * flight, with the routine handle, keep a hero's revival from starting a second watch beside a
 * running one.
 */
#include "characters/toilet/FlyToiletEnemy.h"

#include <algorithm>

#include "characters/AnimationStates.h"
#include "characters/CurrentHero.h"
#include "characters/Hero.h"
#include "core/CameraManager.h"
#include "core/Constants.h"
#include "core/GameControl.h"
#include "core/SoundManager.h"
#include "core/Util.h"
#include "core/Vibration.h"
#include "platform/content.h"
#include "platform/physics.h"
#include "platform/world.h"
#include "weapons/EnemyWeapon.h"

namespace Characters::Toilet {

namespace {

constexpr const char* kDeathCause = "flying toilet";

// The unit direction from a to b; none (zero) when the points nearly coincide, so that a ray
// along it meets nothing.
engine::Vector3 DirectionTo(engine::Vector3 a, engine::Vector3 b) {
    // From (0, 0, 0) to (3, 4, 0) the length is 5 and the result (0.6, 0.8, 0). The threshold also
    // keeps the division away from zero.
    const engine::Vector3 d = b - a;
    const float length = d.magnitude();
    return length < 0.00001f ? engine::Vector3{} : d / length;
}

}  // namespace

void FlyToiletEnemy::Fields(engine::FieldVisitor& v) {
    PatrolEnemy::Fields(v);
    v.field("props", props);
    v.field("chest", chest);
    v.field("explosionEffect", explosionEffect);
}

void FlyToiletEnemy::Validate(engine::Validation& out) const {
    // The speed (above 0) is the patrol's check; the dive flies at six times it.
    PatrolEnemy::Validate(out);
    if (!chest) out.Error("chest", "must be set (the sight and the dive start there)");
    if (!explosionEffect) out.Error("explosionEffect", "must be set");
    if (!enemyWeapon) out.Error("enemyWeapon", "must be set");
    for (size_t i = 0; i < props.size(); ++i)
        if (!props[i]) out.Error("props", "entry " + std::to_string(i) + " is not set");
    // The blast finds the toilet through the collider on its own object; without one the toilet
    // would still die (see Explosion), but it could never be seen or touched.
    if (!object().GetComponent<engine::Collider>())
        out.Error("Collider", "the toilet's own object must carry its body's collider");
}

void FlyToiletEnemy::Start() {
    Type = EnemyType::Toilet;
    ChangeAnimationState(Utils::Util::GetRandomAnimationState(world(), AnimationStates::kActionBase, 1, 4), 0.25f);
    if (auto* weapon = enemyWeapon.get()) weapon->SetEnemy(this);
    // The tweens move the body, so physics forces must not; as a trigger it reports contacts
    // through OnTriggerEnter instead of being stopped by them.
    if (auto* body = Rigidbody()) body->setIsKinematic(true);
    if (auto* body = Collider()) body->setIsTrigger(true);
    CheckToMove();
    CheckAndAttack().Forget(world(), &object());
}

std::vector<std::string> FlyToiletEnemy::BodyPartNames() const { return Utils::Util::GetToiletBodyPartNames(); }

engine::Vector3 FlyToiletEnemy::chestPosition() const {
    const engine::Object* c = chest.get();
    return c ? c->position() : object().position();
}

// The cheap tests come first and the ray last. A missing hero, camera or physics system counts as
// not seen, so the watch simply tries again at its next look.
bool FlyToiletEnemy::Check() const {
    if (isDead) return false;
    const Hero* hero = CurrentHero(world());
    if (!hero) return false;
    auto* camera = Managers::CameraManager::Instance(world());
    if (!camera || !camera->CheckObjectIsVisible(Collider())) return false;
    auto* physics = world().system<engine::Physics>();
    if (!physics) return false;
    engine::RaycastHit hit;
    const engine::Vector3 from = chestPosition();
    if (!physics->Raycast(from, DirectionTo(from, hero->chestPosition()), hit) || !hit.collider) return false;
    return hit.collider->object().CompareTag("Player");
}

// Polls instead of testing every frame: after the level starts and a first pause of 1.0, it looks
// once per 0.25. It leaves the loop either because one of the two is dead or because it has
// attacked.
engine::Task FlyToiletEnemy::CheckAndAttack() {
    engine::World& w = world();
    _watching = true;
    co_await engine::WaitUntil(w, [&w] {
        auto* game = Managers::GameControl::Instance(w);
        return game && game->LevelStarted();
    });
    co_await engine::Delay(w, 1.0);
    for (;;) {
        // Looked up again on each pass, since the hero can change or vanish between waits. No hero
        // at all does not end the watch; only a dead one does.
        const Hero* hero = CurrentHero(world());
        if (isDead || (hero && hero->isDead)) {
            _watching = false;
            co_return;
        }
        if (Check()) {
            // Cleared on both ways out, because OnHeroRevived starts a new watch only while this
            // is false.
            _watching = false;
            Attack(nullptr);
            co_return;
        }
        co_await engine::Delay(w, 0.25);
    }
}

void FlyToiletEnemy::Attack(std::function<void()> onAttackComplete) {
    (void)onAttackComplete;
    // The handle is what lets BeforeDead stop the routine and diving() report it.
    _attackRoutine = StartRoutine(DoAttack());
}

std::optional<engine::Vector3> FlyToiletEnemy::DiveTarget(engine::Physics& physics, engine::Vector3 from,
                                                          engine::Vector3 through) {
    // Only the Wall layer is in the mask, so the hero and other things along the line do not
    // shorten the dive.
    engine::RaycastHit hit;
    const uint32_t walls = physics.world().content().layers().GetMask({Layer::Wall});
    if (!physics.Raycast(from, DirectionTo(from, through), hit, engine::Physics::kInfinity, walls)) return std::nullopt;
    return hit.point;
}

engine::Task FlyToiletEnemy::DoAttack() {
    engine::World& w = world();
    Attention().Forget(w, &object());
    StopPatrol();  // for good: nothing restarts it
    co_await engine::Delay(w, 0.5);

    // Fetched after the wait, not before it: the hero may have gone, or the toilet died, in the
    // meantime.
    Hero* hero = CurrentHero(world());
    auto* physics = w.system<engine::Physics>();
    if (!hero || isDead || !physics) co_return;
    // The aim is taken now: a hero who moves on is not followed.
    const engine::Vector3 aim = hero->object().position();
    const engine::Ref<Hero> target(hero);
    const std::optional<engine::Vector3> wall = DiveTarget(*physics, chestPosition(), aim);
    if (!wall) co_return;

    if (auto* sound = Manager::SoundManager::Instance(world())) sound->PlaySfx(Sfx::Scream, 1.0f);
    // The facing follows the end of the dive, not the hero; a wall point straight above or below
    // counts as the true side.
    Flip(wall->x >= object().position().x);
    // Time is distance over speed: with a patrol speed of 2 and a wall 24 away, 24 / (2 * 6) = 2.
    // Validate relies on the patrol's check that speed is above 0, which keeps this division
    // sound.
    const float flight = engine::Vector3::Distance(chestPosition(), *wall) / (speed * DiveSpeedFactor);
    // The callbacks below can run after this call has moved on, so they hold a weak handle and
    // test it before use.
    const engine::Ref<FlyToiletEnemy> self(this);
    _moveTween = engine::tweens::Move(object(), *wall, flight);
    _diveFlying = true;
    _moveTween.SetEase(engine::Ease::Linear).OnComplete([self] {
        if (FlyToiletEnemy* t = self.get()) t->_diveFlying = false;
    });
    ChangeAnimationState(std::string(AnimationStates::kAttack), 0.25f);

    // Measured to the noted aim, not to where the hero is now, so the warning comes at the same
    // point of the flight even if he has run off.
    co_await engine::WaitUntil(w, [self, aim] {
        return self && engine::Vector3::Distance(self->chestPosition(), aim) <= WarningDistance;
    });
    // The hero may have been destroyed or killed during the flight; the handle taken before the
    // dive tells which hero was aimed at.
    if (!Managers::CurrentLevel::Instance(world()) || !target || target->isDead) co_return;
    target->SetCollisionWarning(true, &object());
}

void FlyToiletEnemy::OnTriggerEnter(engine::Collider& other) {
    // Another trigger is a volume (a reach, a kill zone, a trap's area), not something touched.
    if (isDead || other.isTrigger()) return;
    Explosion();
}

void FlyToiletEnemy::Explosion() {
    // Direct callers get the same guard as the trigger, so a second call after death does nothing.
    if (isDead) return;
    engine::World& w = world();
    if (auto* sound = Manager::SoundManager::Instance(world())) sound->PlaySfx(Sfx::BombExplosion, 1.0f);
    if (auto* effect = explosionEffect.get()) effect->SetActive(true);

    // The characters within reach, in the order the query gives their colliders; held by handle
    // because every death below changes the scene.
    std::vector<engine::Ref<Character>> victims;
    if (auto* physics = w.system<engine::Physics>())
        for (engine::Collider* c : physics->OverlapSphere(object().position(), ExplosionRadius)) {
            Character* ch = c ? c->object().GetComponent<Character>() : nullptr;
            if (!ch) continue;
            engine::Ref<Character> ref(ch);
            // A character with several colliders on its object appears more than once in the query
            // but is listed once.
            if (std::find(victims.begin(), victims.end(), ref) == victims.end()) victims.push_back(ref);
        }

    Utils::Vibration::Vibrate(w, 250);
    if (auto* camera = Managers::CameraManager::Instance(world())) camera->Shake(0.4f, 0.2f);

    // The living test is made at the moment of each kill, as an earlier death in the loop may
    // already have changed the next victim. It also makes the final call on the toilet itself
    // harmless when the blast already killed it.
    auto kill = [](Character& c) {
        if (c.isDead) return;
        c.SetDeathCause(kDeathCause);
        c.Dead();
        c.DismemberedBody(SeveredJoints);
    };
    for (auto& victim : victims)
        if (Character* c = victim.get()) kill(*c);
    // The blast met no collider of the toilet's own: it dies by its own explosion all the same.
    kill(*this);

    // The push comes after the deaths, when BeforeDead has had its chance to drop the props; an
    // unset prop or one without a body is skipped.
    const engine::Vector3 centre = chestPosition();
    for (auto& prop : props)
        if (auto* p = prop.get())
            if (auto* body = p->GetRigidBody())
                body->AddExplosionForce(ExplosionPushStrength, centre, ExplosionPushRadius, 0.0f,
                                        engine::ForceMode::Force);
    // With its collider off, the dead toilet's own body sets off no further contacts.
    if (auto* body = Collider()) body->setEnabled(false);
    if (auto* body = Rigidbody()) body->setIsKinematic(true);
}

void FlyToiletEnemy::OnHeroRevived() {
    // Each condition rules out a case where a new watch would be wrong: dead, already watching,
    // preparing the dive, or still flying after the routine has ended.
    if (isDead || _watching || diving() || _diveFlying) return;
    if (!patrolling()) CheckToMove();
    CheckAndAttack().Forget(world(), &object());
}

void FlyToiletEnemy::BeforeDead() {
    StopPatrol();
    // Stopping the routine keeps a toilet killed before or during its dive from screaming,
    // launching or warning the hero afterwards.
    StopRoutine(_attackRoutine);
    for (auto& prop : props)
        if (auto* p = prop.get()) p->Drop();
}

}  // namespace Characters::Toilet
