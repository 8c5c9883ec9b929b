/*
 * Takes an enemy from the hero's touch to a thrown ragdoll, and shows the labels that tell how its
 * attacks went. HandleContact names the cause, calls Dead and then pushes the bones. Dead wraps
 * the base death: the kind's clean-up runs before it, while the body is still animated, and the
 * labels, prop, sound and slow motion follow it. The push joins a blast from the touch point with
 * one common velocity taken from the hero's movement. The routine helpers let a kind keep one
 * handle for one running routine.
 */
#include "characters/Enemy.h"

#include <algorithm>

#include "characters/CurrentHero.h"
#include "core/CharacterRegistry.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "core/VfxManager.h"
#include "core/Vibration.h"
#include "platform/animation.h"
#include "platform/world.h"
#include "weapons/EnemyWeapon.h"
#include "weapons/FloatingText.h"

namespace Characters {

void Enemy::Fields(engine::FieldVisitor& v) {
    Character::Fields(v);
    v.field("enemyWeapon", enemyWeapon);
    v.field("attackFloatingText", attackFloatingText);
    v.field("attentionFloatingText", attentionFloatingText);
}

void Enemy::UseSkin() {
    auto* cm = Managers::CharacterRegistry::Instance(world());
    engine::Renderer* r = Renderer.get();
    if (!cm || !r) return;
    const EnemySkin* skin = cm->GetEnemySkins(Type);
    if (!skin) return;
    engine::MaterialRef material = skin->skin;
    // A material that does not resolve leaves the renderer with the one it already has.
    if (engine::MaterialHandle m = material.resolve(world())) r->setSharedMaterial(m);
}

engine::Task Enemy::ShowLabel(engine::Ref<Weapons::FloatingText> label, FloatingTextType type) {
    if (!label) co_return;
    // Written before the label is switched on, so whatever runs at its activation finds the right
    // type. Hit and Miss share one label object, so the type has to be set at each showing.
    label->type = type;
    co_await ShowFloatingText(label);
}

engine::Task Enemy::Attention() { return ShowLabel(attentionFloatingText, FloatingTextType::Attention); }
engine::Task Enemy::OnSuccessfulAttack() { return ShowLabel(attackFloatingText, FloatingTextType::Hit); }
engine::Task Enemy::OnMissingAttack() { return ShowLabel(attackFloatingText, FloatingTextType::Miss); }

engine::Task Enemy::ShowFloatingText(engine::Ref<Weapons::FloatingText> floatingText) {
    if (floatingText) floatingText->object().SetActive(true);
    // The world outlives every task it schedules; the label is reached through its handle only.
    engine::World& w = world();
    co_await engine::Delay(w, 1.5);
    if (floatingText) floatingText->object().SetActive(false);
}

void Enemy::HandleContact(const engine::Collision& contact) {
    if (isDead || !contact.collider) return;
    if (!contact.collider->object().CompareTag("Player")) return;
    // A contact that brings no points still needs a centre for the blast, so the enemy's own
    // position stands in.
    const engine::Vector3 point =
        contact.contacts.empty() ? object().position() : contact.contacts.front().point;
    SetDeathCause("hero");
    // Death has to come before the push: the bones are kinematic until the ragdoll is enabled, and
    // forces applied earlier would not move them.
    Dead();
    AddAffectAfterHit(point);
}

void Enemy::RestartRoutine(engine::RoutineHandle& handle, engine::Task routine) {
    // The old routine is stopped while the handle still names it. Once the handle is overwritten,
    // nothing here could reach that routine and both would run.
    StopRoutine(handle);
    handle = StartRoutine(std::move(routine));
}

bool Enemy::IsRunning(const engine::RoutineHandle& handle) const {
    // A handle keeps its id after its routine has ended, so a set handle alone does not prove that
    // the routine still runs.
    return handle && world().tasks().IsAlive(handle.id);
}

void Enemy::RequireClip(engine::Validation& out, std::string_view clip, std::string_view why) const {
    const auto* animator = object().GetComponentInChildren<engine::Animator>(true);
    const std::string name(clip);
    if (!animator)
        out.Error("Animator", "missing; " + std::string(why) + " the clip \"" + name + "\"");
    else if (animator->controllerData() && !animator->GetClip(name))
        out.Error("Animator", "controller '" + animator->controller + "' has no clip \"" + name + "\"; " +
                                  std::string(why) + " it");
}

engine::Task Enemy::AttackZoneFlow(EnemyAttackZone& zone, engine::Ref<Hero> hero) {
    (void)zone;
    (void)hero;
    return {};
}

void Enemy::AddAffectAfterHit(engine::Vector3 explosionPosition) {
    for (auto& b : RagDollRigidbodies())
        if (b) b->AddExplosionForce(10000.0f, explosionPosition, 10.0f, 0.0f, engine::ForceMode::Force);
    ThrowAlongTheHit();
    if (auto* vfx = Managers::VfxManager::Instance(world()))
        vfx->AddFloatingText(object().position() + engine::Vector3{0, 1, -2}, FloatingTextType::Hit);
    Utils::Vibration::Vibrate(world(), 50);
}

engine::Vector3 Enemy::HitThrowVelocity() const {
    Hero* hero = CurrentHero(world());
    if (!hero) return {};
    // The way he went through the latest steps; a hero standing still (a touch while he stands)
    // throws along the line from his chest to the body.
    engine::Vector3 way;
    if (const auto* body = hero->object().GetComponent<engine::Rigidbody>())
        way = hero->object().position() - body->positionBeforeLastSteps();
    // The limit is a squared length, so a movement under 0.001 units counts as standing. A hero
    // without a rigidbody also lands here, because the way is still zero.
    if (way.x * way.x + way.y * way.y < 1e-6f)
        way = object().position() + engine::Vector3::up() * kHitThrowHeight - hero->chestPosition();
    way.z = 0;
    // A hit from above knocks the body along the floor: thrown down it would only fold up where
    // it stood, under the hero landing on it. Straight down: away from the side he came from.
    way.y = std::max(way.y, 0.0f);
    // Example: a hero falling straight down has a way of (0, -0.3), which the clamp turns into
    // zero and which has no direction to normalize. The sign of the x difference then decides, and
    // equal x throws to the right.
    if (way.sqrMagnitude() < 1e-6f) way.x = object().position().x >= hero->object().position().x ? 1.0f : -1.0f;
    // Example: a way of (0.2, -0.1) is clamped to (0.2, 0) and normalized to (1, 0). The lift
    // makes it (1, 0.35), or about (0.94, 0.33) after normalizing. At a hero speed of 10 the
    // factor gives 11.5, so the bones gain roughly (10.9, 3.8).
    const engine::Vector3 along = (way.normalized() + engine::Vector3::up() * kHitThrowLift).normalized();
    const float heroSpeed = hero->speed > 0 ? hero->speed : Hero::DefaultSpeed;
    return along * (kHitThrowFactor * heroSpeed);
}

void Enemy::ThrowAlongTheHit() {
    const engine::Vector3 v = HitThrowVelocity();
    if (v.sqrMagnitude() == 0) return;
    // A velocity change ignores mass, so heavy and light bones gain the same speed and the body
    // flies as one.
    for (auto& b : RagDollRigidbodies())
        if (b) b->AddForce(v, engine::ForceMode::VelocityChange);
}

void Enemy::Dead() {
    // The base has the same guard, but without this one a second call would repeat the clean-up,
    // the drop, the sound and the slow motion.
    if (isDead) return;
    BeforeDead();
    Character::Dead();
    if (auto* t = attentionFloatingText.get()) t->object().SetActive(false);
    if (auto* t = attackFloatingText.get()) t->object().SetActive(false);
    if (auto* weapon = enemyWeapon.get()) weapon->Drop();
    if (auto* sound = Manager::SoundManager::Instance(world())) sound->PlaySfx(Sfx::Kick, 1.0f);
    // Bound to the world and not to this enemy, so destroying the enemy does not cut the slow
    // motion short.
    if (auto* time = Managers::TimeManager::Instance(world())) time->SlowMotionWhenCharacterDead().Forget(world());
}

}  // namespace Characters
