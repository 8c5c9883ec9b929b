/*
 * Runs the shield strike and works out which way it pushes the hero. The push follows the rotation
 * saved by TakeStartRotation, not the current one, which Flip changes at each strike. A derived
 * kind must therefore save it at start, and it supplies the strike's two waits and the rest state.
 */
#include "characters/ShieldEnemyBase.h"

#include <cmath>

#include "characters/AnimationStates.h"
#include "characters/CurrentHero.h"
#include "characters/EnemyAttackZone.h"
#include "characters/Hero.h"
#include "platform/world.h"

namespace Characters {

namespace {

// Brings an angle into 0 up to but not including 360: -90 becomes 270 and 450 becomes 90.
float Normalized(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // fmod of a value just below 0 can round to 360 itself.
    return d >= 360.0f ? 0.0f : d;
}

}  // namespace

// Measured from the forward vector, so it does not depend on how the rotation splits into Euler
// angles. Forward (1,0,0) gives 90.
float ShieldEnemyBase::YawOf(const engine::Quaternion& rotation) {
    const engine::Vector3 f = rotation * engine::Vector3::forward();
    constexpr float kDegrees = 57.29577951308232f;
    return Normalized(std::atan2(f.x, f.z) * kDegrees);
}

bool ShieldEnemyBase::IsRepelYaw(float yawDegrees) {
    return std::fabs(Normalized(yawDegrees) - 90.0f) <= RepelYawTolerance;
}

void ShieldEnemyBase::TakeStartRotation() {
    const engine::Vector3 e = object().eulerAngles();
    _rotation = {Normalized(e.x), YawOf(object().rotation()), Normalized(e.z)};
}

// A placed yaw near 90 pushes towards +x, and any other yaw towards -x.
engine::Vector3 ShieldEnemyBase::GetDirectionRepel() const {
    return IsRepelYaw(_rotation.y) ? engine::Vector3{1, 0, 0} : engine::Vector3{-1, 0, 0};
}

void ShieldEnemyBase::Flip(bool value) {
    _flip = value;
    object().setEulerAngles({0, value ? -90.0f : 90.0f, 0});
}

void ShieldEnemyBase::Validate(engine::Validation& out) const {
    Enemy::Validate(out);
    RequireClip(out, AnimationStates::kAttack, "the shield's swing plays");
}

void ShieldEnemyBase::Attack(std::function<void()> onAttackComplete) {
    RestartRoutine(_attackRoutine, AttackRoutine(std::move(onAttackComplete)));
}

engine::Task ShieldEnemyBase::AttackZoneFlow(EnemyAttackZone& zone, engine::Ref<Hero> hero) {
    return zone.ShieldEnemyAttack(std::move(hero), engine::Ref<ShieldEnemyBase>(this));
}

engine::Task ShieldEnemyBase::AttackRoutine(std::function<void()> onAttackComplete) {
    if (isDead) co_return;
    if (Hero* hero = CurrentHero(world()))
        Flip(object().position().x >= hero->object().position().x);
    ChangeAnimationStateAcceptDuplicate(std::string(AnimationStates::kAttack), 0.25f);
    const Strike times = StrikeTimes();
    engine::World& w = world();
    co_await engine::Delay(w, times.swingWait);
    // The kind's own hook runs before the zone's callback.
    OnHitMoment();
    if (onAttackComplete) onAttackComplete();
    co_await engine::Delay(w, times.restWait);
    // Ignored once dead.
    ChangeAnimationState(RestState(), 0.25f);
}

}  // namespace Characters
