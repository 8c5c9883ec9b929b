/*
 * Prepares the enemy at start and supplies the details its base class asks for.
 */
#include "characters/ShieldEnemy.h"

#include "characters/AnimationStates.h"

namespace Characters {

void ShieldEnemy::Start() {
    Type = EnemyType::Shield;
    // Comes before any attack can turn the enemy, because Flip overwrites the placed yaw.
    TakeStartRotation();
    ChangeAnimationState(RestState(), 0.25f);
    UseSkin();
    EnableOutline();
}

std::vector<std::string> ShieldEnemy::BodyPartNames() const {
    return {"Shoulder_L", "Shoulder_R", "Head_M", "Hip_L", "Hip_R"};
}

std::string ShieldEnemy::RestState() const { return std::string(AnimationStates::kIdle); }

}  // namespace Characters
