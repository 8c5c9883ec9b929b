// A toilet creature that strikes with an arm: walks its patrol (x values only, at its own height)
// and strikes when the hero comes into its attack zone; the hit moment is at 0.2 of the "Attack"
// clip. After a strike it walks back to its first point. It drops only a prop its designer
// linked as its main prop.
#pragma once

#include "characters/MeleeEnemy.h"

namespace Characters::Toilet {

class ArmToiletEnemy final : public MeleeEnemy {
    ENGINE_COMPONENT(ArmToiletEnemy)
public:
    static constexpr float HitAt = 0.2f;
    const PatrolMember& Member() const override { return PatrolMembers::ArmToilet; }
    void Start() override;
    std::vector<std::string> BodyPartNames() const override;

protected:
    float HitFraction() const override { return HitAt; }
    std::string RestState() const override;
};

}  // namespace Characters::Toilet
