/*
 * Marks the enemy as a toilet and, at Start, puts it into a randomly chosen action state.
 */
#include "characters/toilet/TutorialToiletEnemy.h"

#include "characters/AnimationStates.h"
#include "core/Util.h"

namespace Characters::Toilet {

void TutorialToiletEnemy::Start() {
    Type = EnemyType::Toilet;
    ChangeAnimationState(Utils::Util::GetRandomAnimationState(world(), AnimationStates::kActionBase, 1, 4), 0.25f);
}

}  // namespace Characters::Toilet
