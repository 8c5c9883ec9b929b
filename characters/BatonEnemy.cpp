/*
 * Sets the baton enemy up in its idle pose before CheckToMove, and names that same pose as its
 * rest state.
 */
#include "characters/BatonEnemy.h"

#include "characters/AnimationStates.h"

namespace Characters {

namespace S = AnimationStates;

void BatonEnemy::Start() {
    Type = EnemyType::Baton;
    ChangeAnimationState(std::string(S::kIdle), 0.25f);
    UseSkin();
    CheckToMove();
    EnableOutline();
}

std::string BatonEnemy::RestState() const { return std::string(S::kIdle); }

}  // namespace Characters
