/*
 * Runs two separate loops on one thrower: the inherited watch-and-throw loop and an idle
 * look-around, both started in Start and bound to the object. They coordinate through the
 * animation state, which the look-around tests before it plays and again before it goes back to
 * rest.
 */
#include "characters/BombEnemy.h"

#include "characters/AnimationStates.h"
#include "platform/animation.h"
#include "platform/world.h"
#include "weapons/Bomb.h"

namespace Characters {

namespace S = AnimationStates;

void BombEnemy::Fields(engine::FieldVisitor& v) {
    BombThrower::Fields(v);
    v.field("hand", hand);
}

void BombEnemy::Validate(engine::Validation& out) const {
    BombThrower::Validate(out);
    // A missing Animator is passed over here, since the base check already reports it as a missing
    // "Attack" clip.
    const auto* animator = object().GetComponentInChildren<engine::Animator>(true);
    if (animator && !animator->GetClip(S::kLookAround))
        out.Error("Animator", "needs the clip \"LookAround\": the look-around waits on it");
}

std::string BombEnemy::RestState() const { return std::string(S::kIdle); }

void BombEnemy::Start() {
    Type = EnemyType::Bomb;
    UseSkin();
    ChangeAnimationState(std::string(S::kIdle), 0.25f);
    // The bomb learns its thrower before the watch loop starts, so a throw finds it set.
    if (auto* weapon = enemyWeapon.get()) weapon->SetEnemy(this);
    CheckAndAttack().Forget(world(), &object());
    LockAround().Forget(world(), &object());
    EnableOutline();
}

engine::Task BombEnemy::LockAround() {
    engine::World& w = world();
    co_await engine::Delay(w, random().Range(0, 3));
    for (;;) {
        if (isDead) co_return;
        if (CurrentAnimationState() != S::kAttack) {
            co_await ChangeAndWaitAnimationState(std::string(S::kLookAround), 0.25f);
            // A throw that began meanwhile keeps its pose: cut back to rest, the bomb would
            // leave from a hand at the thrower's side and meet its own body.
            if (CurrentAnimationState() == S::kLookAround) ChangeAnimationState(std::string(S::kIdle), 0.25f);
        }
        co_await engine::Delay(w, random().Range(0, 4));
    }
}

}  // namespace Characters
