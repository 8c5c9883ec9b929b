/*
 * Runs a strike as one timed routine that takes over from the patrol and hands back to it at the
 * end. _attackRoutine holds the strike under way, which is how a new Attack replaces it and death
 * stops it. The callback from the attack zone runs between the two waits.
 */
#include "characters/MeleeEnemy.h"

#include "characters/AnimationStates.h"
#include "characters/EnemyAttackZone.h"
#include "platform/world.h"

namespace Characters {

void MeleeEnemy::Validate(engine::Validation& out) const {
    PatrolEnemy::Validate(out);
    RequireClip(out, AnimationStates::kAttack, "the strike's hit moment is measured on");
}

void MeleeEnemy::Attack(std::function<void()> onAttackComplete) {
    RestartRoutine(_attackRoutine, AttackRoutine(std::move(onAttackComplete)));
}

void MeleeEnemy::BeforeDead() {
    StopPatrol();
    StopRoutine(_attackRoutine);
}

engine::Task MeleeEnemy::AttackZoneFlow(EnemyAttackZone& zone, engine::Ref<Hero> hero) {
    return zone.BatonEnemyAttack(std::move(hero));
}

engine::Task MeleeEnemy::AttackRoutine(std::function<void()> onAttackComplete) {
    if (isDead) co_return;
    StopPatrol();
    const std::string attack(AnimationStates::kAttack);
    ChangeAnimationState(attack, 0.25f);
    const engine::AnimationClip* clip = GetAnimationClip(attack);
    const float length = clip ? clip->length : 0.0f;
    const float f = HitFraction();
    engine::World& w = world();
    // A 2 s clip with a fraction of 0.4 waits 0.8 s here and 1.2 s after the callback.
    co_await engine::Delay(w, length * f);
    if (onAttackComplete) onAttackComplete();
    co_await engine::Delay(w, length * (1.0f - f));
    ChangeAnimationState(RestState(), 0.25f);
    StartPatrol();
}

}  // namespace Characters
