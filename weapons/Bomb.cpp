/*
 * Runs a bomb through a repeatable cycle: growing in an enemy's hand, thrown at the hero, perhaps
 * knocked back, then burst. PrepareWeapon re-arms it and reports when it is full size, Throw hands
 * it to physics, and OnCollisionEnter chooses between ThrowBack and Explosion. _isThrowing is set
 * by the throw and cleared by a throw-back or burst; _explosion lasts from the burst until the
 * next PrepareWeapon. Update reads both to raise or clear the hero's collision warning. Start must
 * record the held pose before the first PrepareWeapon, which restores it.
 */
#include "weapons/Bomb.h"

#include <cmath>
#include <cstdio>

#include "blocks/BreakableBox.h"
#include "core/AimState.h"
#include "core/CameraManager.h"
#include "core/CharacterBase.h"
#include "core/CurrentLevel.h"
#include "core/DynamicObjects.h"
#include "core/HeroBase.h"
#include "core/SoundManager.h"
#include "core/Util.h"
#include "core/VfxManager.h"
#include "core/Vibration.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace Weapons {

namespace {

// Gives null when there is no level, no current hero, or the current character is not a HeroBase;
// a dead hero is still returned.
Characters::HeroBase* HeroOf(engine::World& world) {
    auto* level = Managers::CurrentLevel::Instance(world);
    Characters::CharacterBase* hero = level ? level->CurrentHero() : nullptr;
    return hero ? hero->AsHero() : nullptr;
}

Characters::HeroBase* LivingHero(engine::World& world) {
    Characters::HeroBase* hero = HeroOf(world);
    return hero && !hero->character().isDead ? hero : nullptr;
}

std::string VectorText(engine::Vector3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

// An empty reference is skipped, which lets a bomb go without toiletPaperRenderer, a part Validate
// does not ask for.
void SetRendererOn(const engine::Ref<engine::Renderer>& r, bool on) {
    if (engine::Renderer* renderer = r.get()) renderer->setEnabled(on);
}

void SetShown(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.get()) obj->SetActive(on);
}

}  // namespace

void Bomb::Fields(engine::FieldVisitor& v) {
    v.field("slowWireEffect", slowWireEffect);
    v.field("explosionEffect", explosionEffect);
    v.field("bombRender", bombRender);
    v.field("toiletPaperRenderer", toiletPaperRenderer);
    v.field("enemyHand", enemyHand);
}

void Bomb::Validate(engine::Validation& out) const {
    if (!object().GetComponent<engine::Collider>()) out.Error("collider", "the bomb's object needs its collider");
    if (!object().GetComponent<engine::Rigidbody>()) out.Error("rigidbody", "the bomb's object needs its body");
    if (!bombRender) out.Error("bombRender", "must name the bomb's body renderer");
    if (!explosionEffect) out.Error("explosionEffect", "must name the blast effect");
    if (!slowWireEffect) out.Error("slowWireEffect", "must name the burning fuse");
}

void Bomb::Start() {
    // The designer puts the bomb in the hand; without a link, that is the hand it goes back to.
    if (!enemyHand) enemyHand = object().parent();
    // The pose is read here, before any grow: PrepareWeapon sets the scale to zero, so a later
    // reading could record a shrunken bomb as full size.
    _localPosition = object().localPosition();
    _scale = object().localScale();
    _localEulerAngles = object().localEulerAngles();
}

void Bomb::Update() {
    Characters::CharacterBase* owner = Enemy.get();
    if (!owner || owner->isDead) {
        // The checks stop with the owner; a warning this bomb still holds must not outlive it.
        Characters::HeroBase* hero = HeroOf(world());
        // The warning is looked up by this bomb's object, so one raised for another object is left
        // alone. HeroOf is used so that a dead hero is cleared as well.
        if (hero && hero->HasCollisionWarning(&object())) hero->SetCollisionWarning(false, &object());
        return;
    }
    if (_isThrowing)
        CheckToEnableHeroCollisionWarning();
    else if (_explosion)
        CheckToDisableHeroCollisionWarning();
}

void Bomb::CheckToEnableHeroCollisionWarning() {
    Characters::HeroBase* hero = LivingHero(world());
    if (!hero) return;
    const engine::Vector3 d = hero->character().object().position() - object().position();
    // Depth is ignored: offsets of 3 in x and 4 in y count as 5, whatever z is.
    if (std::sqrt(d.x * d.x + d.y * d.y) <= WarningDistance) hero->SetCollisionWarning(true, &object());
}

void Bomb::CheckToDisableHeroCollisionWarning() {
    Characters::HeroBase* hero = LivingHero(world());
    if (!hero) return;
    auto* aim = AimState::Instance(world());
    // While the player aims the warning stays; _explosion remains set, so later frames try again.
    if (aim && aim->IsAiming()) return;
    hero->SetCollisionWarning(false, &object());
}

// The direction is three-dimensional, but the strength grows with the distance in x and y only. An
// offset of (3, 4, 0) with factor 2 gives (6, 8, 0); with z at 12 the push still has length 10,
// now tilted into depth. A target closer than 1e-5 gives no push.
engine::Vector3 Bomb::PushToward(engine::Vector3 from, engine::Vector3 target, float factor) {
    const engine::Vector3 v = target - from;
    const float length = v.magnitude();
    const engine::Vector3 n = length > 1e-5f ? v / length : engine::Vector3{};
    return n * (std::sqrt(v.x * v.x + v.y * v.y) * factor);
}

void Bomb::Throw() {
    auto* level = Managers::CurrentLevel::Instance(world());
    Characters::HeroBase* hero = HeroOf(world());
    Managers::DynamicObjects* root = level ? level->CurrentDynamicObjects() : nullptr;
    // Checked before anything changes, so a throw without a hero or a root leaves the bomb in the
    // hand.
    if (!hero || !root) return;
    _isThrowing = true;
    object().SetParent(&root->object(), true);
    engine::Ref<Bomb> self(this);
    Utils::Util::ActionDelay(
        *this,
        [self] {
            Bomb* bomb = self.get();
            // The spin comes a moment after the throw; if the bomb has been knocked back or has
            // burst by then, it is dropped.
            if (!bomb || !bomb->_isThrowing) return;
            if (engine::Rigidbody* body = bomb->GetRigidBody()) {
                // A draw of 0.5 gives a torque of 45 about y; without an owner there is no spin.
                const float r = bomb->Enemy ? bomb->Enemy->random().Range(-1.0f, 1.0f) : 0.0f;
                body->AddTorque({0, r * 90.0f, 0}, engine::ForceMode::Force);
            }
        },
        0.01f);
    if (engine::Collider* c = GetCollider()) {
        // PrepareWeapon switched the collider off. It must also be solid, since a trigger would
        // not report to OnCollisionEnter.
        c->setEnabled(true);
        c->setIsTrigger(false);
    }
    if (engine::Rigidbody* body = GetRigidBody()) {
        // This has to come before the impulse, because a kinematic body does not respond to
        // forces.
        body->setIsKinematic(false);
        const engine::Vector3 target = ThrowTarget(hero->chestPosition());
        // A held bomb is carried, not moving by itself: the throw starts it from rest, whatever
        // the swing of the hand that carried it.
        body->setVelocity({});
        body->setAngularVelocity({});
        body->AddForce(PushToward(object().position(), target, ThrowFactor), engine::ForceMode::Impulse);
    }
}

void Bomb::OnCollisionEnter(const engine::Collision& contact) {
    if (_explosion || IsDrop || !contact.collider) return;
    engine::Object& other = contact.collider->object();
    if (other.CompareTag("Player")) {
        auto* character = other.GetComponent<Characters::CharacterBase>();
        Characters::HeroBase* hero = character ? character->AsHero() : nullptr;
        // Only a moving hero knocks the bomb back; one standing still falls through to the
        // explosion.
        if (hero && hero->IsMoving()) {
            ThrowBack();
            return;
        }
    }
    // The contact is the bomb's own: its other collider is the box's, so the box kills nobody.
    if (auto* box = other.GetComponent<Blocks::BreakableBox>()) box->Break(&contact);
    // In flight the bomb ignores enemies, so touching its thrower does not set it off. ThrowBack
    // clears _isThrowing, and from then on an enemy contact bursts it.
    if (_isThrowing && other.CompareTag("Enemy")) return;
    Explosion();
}

void Bomb::ThrowBack() {
    engine::Log::Info("ThrowBack");
    _isThrowing = false;
    engine::Rigidbody* body = GetRigidBody();
    // The incoming speed is removed first, so the impulse alone decides the return path.
    if (body) body->setVelocity({});
    Characters::CharacterBase* owner = Enemy.get();
    // Aims half a unit above the owner's position. Without an owner the offset is (0, 0.5, 0) from
    // the bomb itself, which sends it straight up.
    const engine::Vector3 target =
        (owner ? owner->object().position() : object().position()) + engine::Vector3{0, 0.5f, 0};
    const engine::Vector3 f = PushToward(object().position(), target, ThrowBackFactor);
    engine::Log::Info("Throw " + VectorText(target) + " " + VectorText(f));
    // The throw-back stays in the room's plane.
    if (body) body->AddForce({f.x, f.y, 0}, engine::ForceMode::Impulse);
}

// The blast effect is always the opposite of the fuse and the body, so one call keeps all the
// parts in step.
void Bomb::ShowLive(bool live) {
    SetShown(explosionEffect, !live);
    SetShown(slowWireEffect, live);
    SetRendererOn(bombRender, live);
    SetRendererOn(toiletPaperRenderer, live);
}

void Bomb::Explosion() {
    // A spent bomb has nothing left to burst: a drop re-arms its collider and the laser may
    // still meet it.
    if (_explosion) return;
    // Set before any victim is killed, so a call that comes back here from a death stops at the
    // guard above.
    _explosion = true;
    _isThrowing = false;
    ShowLive(false);
    if (auto* sound = Manager::SoundManager::Instance(world())) sound->PlaySfx(Sfx::BombExplosion, 1.0f);
    const engine::Vector3 at = object().position();
    if (auto* physics = world().system<engine::Physics>()) {
        for (engine::Collider* c : physics->OverlapSphere(at, BlastRadius)) {
            engine::Object& o = c->object();
            if (!o.CompareTag("Player") && !o.CompareTag("Enemy")) continue;
            auto* victim = o.GetComponent<Characters::CharacterBase>();
            if (!victim || victim->isDead || victim->IsBrute()) continue;
            // The same exception as on contact: a hero on the move survives the blast.
            if (Characters::HeroBase* hero = victim->AsHero(); hero && hero->IsMoving()) continue;
            // The cause is set before Dead, so it is already in place while the death is handled.
            victim->SetDeathCause("bomb");
            victim->Dead();
            victim->DismemberedBody(3);
            // Vibration and shake belong to each victim, so a blast that kills nobody causes
            // neither.
            Utils::Vibration::Vibrate(world(), 250);
            if (auto* cam = Managers::CameraManager::Instance(world())) cam->Shake(0.4f, 0.2f);
        }
    }
    // The spent bomb stays where it burst and makes no further contacts; PrepareWeapon brings it
    // back.
    if (engine::Collider* c = GetCollider()) c->setEnabled(false);
    if (engine::Rigidbody* body = GetRigidBody()) body->setIsKinematic(true);
    if (auto* vfx = Managers::VfxManager::Instance(world())) vfx->AddFloatingText(at + engine::Vector3{0, 0.5f, -2}, FloatingTextType::Bomb);
}

void Bomb::PrepareWeapon(std::function<void()> onReady) {
    // With no living owner nothing is re-armed and onReady is not called.
    if (!Enemy || Enemy->isDead) return;
    _explosion = false;
    ShowLive(true);
    if (engine::Collider* c = GetCollider()) c->setEnabled(false);
    if (engine::Rigidbody* body = GetRigidBody()) body->setIsKinematic(true);
    // The parent comes first, since the position and angles set below are relative to the hand.
    if (engine::Object* hand = enemyHand.get()) object().SetParent(hand, false);
    object().setLocalPosition(_localPosition);
    object().setLocalScale({});
    object().setLocalEulerAngles(_localEulerAngles);
    // Two grows at once would both write the scale, so an unfinished one is stopped.
    _grow.Kill();
    engine::Ref<Characters::CharacterBase> owner = Enemy;
    engine::Ref<engine::Object> self(&object());
    const engine::Vector3 full = _scale;
    // Driven as a plain 0..1 progress so that the back-out swell past full size is kept.
    _grow = engine::tweens::Float(
                world(), [] { return 0.0f; },
                [self, full](float t) {
                    // OutBack rises above 1 before settling at 1, so the bomb swells briefly and
                    // ends at its recorded scale.
                    if (engine::Object* o = self.get())
                        o->setLocalScale(full * engine::EvaluateEase(engine::Ease::OutBack, t));
                },
                1.0f, GrowTime, &object())
                .SetEase(engine::Ease::Linear)
                .OnComplete([owner, onReady = std::move(onReady)] {
                    // The owner is tested again because it can die during GrowTime, and a dead
                    // enemy must not go on to throw.
                    if (onReady && owner && !owner->isDead) onReady();
                });
}

}  // namespace Weapons
