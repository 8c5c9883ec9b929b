/*
 * Puts the tutorial enemy into its idle pose and applies its skin and outline.
 */
#include "characters/TutorialEnemy.h"

#include "characters/AnimationStates.h"

namespace Characters {

void TutorialEnemy::Start() {
    Type = EnemyType::Baton;
    ChangeAnimationState(std::string(AnimationStates::kIdle), 0.25f);
    UseSkin();
    EnableOutline();
}

}  // namespace Characters
