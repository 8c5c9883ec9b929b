/*
 * Starts the arm toilet in a random Action clip and sets it walking; the rest state after a strike
 * is drawn afresh from the same range, so it may differ from the first.
 */
#include "characters/toilet/ArmToiletEnemy.h"

#include "characters/AnimationStates.h"
#include "core/Util.h"

namespace Characters::Toilet {

namespace S = AnimationStates;

void ArmToiletEnemy::Start() {
    Type = EnemyType::Toilet;
    ChangeAnimationState(Utils::Util::GetRandomAnimationState(world(), S::kActionBase, 1, 4), 0.25f);
    CheckToMove();
}

std::vector<std::string> ArmToiletEnemy::BodyPartNames() const { return Utils::Util::GetToiletBodyPartNames(); }

std::string ArmToiletEnemy::RestState() const { return Utils::Util::GetRandomAnimationState(world(), S::kActionBase, 1, 4); }

}  // namespace Characters::Toilet
