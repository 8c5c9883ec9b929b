/*
 * Moves the brute between patrol, attack and reeling. An attack cancels the patrol and picks a run
 * or a shock wave; both finish in AttackEnd, which restarts the patrol. HandleContact reads
 * _attacking to decide who suffers: while it is set the touched character dies, otherwise the
 * contact takes one from _hitCount and starts a reel. _hitting bars new attacks during the reel,
 * and _reel lets only the latest reel finish.
 */
#include "characters/BruteEnemy.h"

#include <cmath>

#include "characters/AnimationStates.h"
#include "characters/CurrentHero.h"
#include "characters/EnemyAttackZone.h"
#include "characters/Hero.h"
#include "core/CameraManager.h"
#include "core/Constants.h"
#include "core/SoundManager.h"
#include "core/VfxManager.h"
#include "platform/content.h"
#include "platform/physics.h"
#include "platform/world.h"
#include "weapons/ShockWave.h"

namespace Characters {

namespace S = AnimationStates;

const PatrolMember BruteEnemy::kPatrol{PatrolPoints::Positions, true, -90.0f, 90.0f, {S::kWalk}, {S::kIdle}};

namespace {

void Play(engine::World& world, Sfx sfx, float volume) {
    if (auto* sound = Manager::SoundManager::Instance(world)) sound->PlaySfx(sfx, volume);
}

}  // namespace

void BruteEnemy::Fields(engine::FieldVisitor& v) {
    PatrolEnemy::Fields(v);
    v.field("runSpeed", runSpeed);
    v.field("shockWave", shockWave);
}

void BruteEnemy::Validate(engine::Validation& out) const {
    PatrolEnemy::Validate(out);
    if (!(runSpeed > 0)) out.Error("runSpeed", "must be above 0 (units per second): the run's time divides by it");
    if (!shockWave) out.Error("shockWave", "must name the brute's shock wave");
    RequireClip(out, S::kSlap, "the slap is timed on");
    RequireClip(out, S::kHitFront, "the reel waits on");
    RequireClip(out, S::kHitBehind, "the reel waits on");
}

void BruteEnemy::Awake() {
    PatrolEnemy::Awake();
    // Named at creation, so the hazards that spare the brute know it before it starts.
    Type = EnemyType::Brute;
}

void BruteEnemy::Start() {
    Type = EnemyType::Brute;
    _landingCollider = GetLandingCollider();
    ChangeAnimationState(std::string(S::kIdle), 0.25f);
    CheckToMove();
}

// Finds the surface under the brute with a downward ray on the Wall layer alone. The index is
// tested before the shift because a negative one cannot make a mask; index 3, for instance, gives
// mask 8.
engine::Collider* BruteEnemy::GetLandingCollider() {
    auto* physics = world().system<engine::Physics>();
    const int wall = world().content().layers().NameToLayer(Layer::Wall);
    if (!physics || wall < 0) return nullptr;
    engine::RaycastHit hit;
    if (!physics->Raycast(object().position(), engine::Vector3::down(), hit, engine::Physics::kInfinity,
                          1u << static_cast<uint32_t>(wall)))
        return nullptr;
    return hit.collider;
}

void BruteEnemy::RestartPatrol() {
    StopPatrol();
    StartPatrol();
}

void BruteEnemy::CancelAttack() {
    _attacking = false;
    StopRoutine(_attackRoutine);
    StopPatrol();  // the move tween (a patrol leg or the run) and the patrol routine
}

void BruteEnemy::Attack(std::function<void()> onAttackComplete) {
    (void)onAttackComplete;
    if (_hitting) return;
    Attention().Forget(world(), &object());
    CancelAttack();
    Hero* hero = CurrentHero(world());
    if (isDead || !hero) return;
    const engine::Vector3 target = hero->object().position();
    // The run is chosen only against a hero who stands still on the brute's own landing collider,
    // and only with at least two patrol points; otherwise the brute sends the shock wave.
    const bool run = !hero->IsMoving() && hero->IsSameLandingCollider(_landingCollider.get()) && PointCount() >= 2;
    _attackRoutine = StartRoutine(run ? RunAttack(target) : ShockWaveAttack(target));
}

void BruteEnemy::AttackEnd() {
    _attacking = false;
    ChangeAnimationState(std::string(S::kIdle), 0.25f);
    if (!isDead) RestartPatrol();
}

engine::Task BruteEnemy::ShockWaveAttack(engine::Vector3 target) {
    engine::World& w = world();
    const std::string slap(S::kSlap);
    const engine::AnimationClip* clip = GetAnimationClip(slap);
    const float length = clip ? clip->length : 0.0f;
    ChangeAnimationStateAcceptDuplicate(slap, 0.25f);
    Play(world(), Sfx::BruteRoar, 0.8f);
    co_await engine::Delay(w, StrikeFraction * length);
    Flip(target.x <= object().position().x);
    // Only from here can contact kill the hero: during the wind-up _attacking is still false, so
    // touching the brute then counts as a hit on it.
    _attacking = true;
    if (auto* wave = shockWave.get()) wave->Attack();
    Play(world(), Sfx::BruteClap, 0.6f);
    co_await engine::Delay(w, (1.0f - StrikeFraction) * length);
    AttackEnd();
}

engine::Task BruteEnemy::RunAttack(engine::Vector3 target) {
    Flip(target.x <= object().position().x);
    Play(world(), Sfx::BruteRoar, 0.8f);
    ChangeAnimationState(std::string(S::kRun), 0.25f);
    _attacking = true;
    // The target is the hero's position when the attack began, so he can move away from it. A
    // distance of 6 at a runSpeed of 3 takes 2 s; a speed of 0 or less gives time 0.
    const float time = runSpeed > 0 ? engine::Vector3::Distance(object().position(), target) / runSpeed : 0.0f;
    engine::Ref<BruteEnemy> self(this);
    _moveTween = engine::tweens::Move(object(), target, time);
    _moveTween.SetEase(engine::Ease::Linear).OnComplete([self] {
        if (BruteEnemy* b = self.get()) b->AttackEnd();
    });
    // The tween carries the run on; the routine only lets a frame pass.
    co_await engine::NextFrame(world());
}

engine::Task BruteEnemy::Hit(bool front) {
    // Each reel takes a number: if reel 1 is still waiting when a contact starts reel 2, reel 1
    // resumes, compares 1 with 2 and leaves the state and the body to reel 2.
    const int reel = ++_reel;
    if (engine::Rigidbody* body = Rigidbody(); body && !isDead) body->setIsKinematic(true);
    _hitting = true;
    if (auto* vfx = Managers::VfxManager::Instance(world())) vfx->AddBloodExplosionEffect(&object());
    Play(world(), Sfx::Kick, 1.0f);
    co_await ChangeAndWaitAnimationState(std::string(front ? S::kHitFront : S::kHitBehind), 0.25f);
    // A newer reel began meanwhile: it ends the reeling, not this one.
    if (reel != _reel) co_return;
    ChangeAnimationState(std::string(S::kIdle), 0.25f);
    // Death has set the body for the ragdoll; it stays so.
    if (engine::Rigidbody* body = Rigidbody(); body && !isDead) body->setIsKinematic(false);
    _hitting = false;
    co_await engine::Delay(world(), ReelRest);
    // Time has passed since the reel ended, so everything is tested again: restarting the patrol
    // now would stop the movement of an attack that began during the rest.
    if (reel != _reel || isDead || _hitting || attackUnderWay()) co_return;
    RestartPatrol();
}

void BruteEnemy::HandleContact(const engine::Collision& contact) {
    if (!contact.collider) return;
    engine::Object& other = contact.collider->object();
    if (!other.CompareTag("Player")) return;
    const engine::Vector3 point = contact.contacts.empty() ? other.position() : contact.contacts.front().point;
    if (_attacking) {
        auto* victim = other.GetComponent<Character>();
        if (isDead || !victim || victim->isDead) return;
        victim->SetDeathCause("brute");
        victim->Dead();
        victim->AffectByBrute(point);
        if (auto* cam = Managers::CameraManager::Instance(world())) cam->Shake(0.4f, 0.2f);
        return;
    }
    if (isDead) return;
    if (_hitCount > 0) {
        --_hitCount;
        CancelAttack();
        const float x = other.position().x;
        const float own = object().position().x;
        // The hit is from the front when the hero is on the side the brute faces: with an
        // unflipped brute at x 3, a hero at 5 hits the front and one at 1 hits from behind. Equal
        // x counts as front either way.
        const bool front = (x >= own && !flip()) || (x <= own && flip());
        Hit(front).Forget(world(), &object());
        // With _hitCount at 2, the first contact leaves 1 and the hero is repelled; the second
        // leaves 0, so the repel is skipped and the brute dies below.
        if (_hitCount > 0)
            if (Hero* hero = CurrentHero(world()))
                hero->MoveAfterRepel(hero->GetMoveDirection() * -1.0f).Forget(world(), &hero->object());
    }
    if (_hitCount <= 0) {
        SetDeathCause("hero");
        Dead();
        AddAffectAfterHit(point);
    }
}

void BruteEnemy::BeforeDead() {
    // Ends the run's tween too, which could otherwise go on moving the dead body, and lowers
    // _attacking.
    CancelAttack();
}

engine::Task BruteEnemy::AttackZoneFlow(EnemyAttackZone& zone, engine::Ref<Hero> hero) {
    if (EnemyAttackZone::LevelFinished(world()) || !EnemyAttackZone::LevelStarted(world())) co_return;
    if (!isDead) zone.WarnHero(hero, true);
    Attack([] {});
}

}  // namespace Characters
