// A toilet creature with a shield and spinning gears: stands, turns to the hero and pushes him
// back like the shield enemy (see ShieldEnemyBase), showing its Repel label at the hit moment.
// Before death its gears stop and drop.
//
// Designer data: "gears" (the spinning props on its model, optional) and the attack label
// ("attackFloatingText"), which the content check requires: it shows the Repel look.
#pragma once

#include <vector>

#include "characters/ShieldEnemyBase.h"

namespace Weapons::Toilet {
class Gear;
}

namespace Characters::Toilet {

class ShieldToiletEnemy final : public ShieldEnemyBase {
    ENGINE_COMPONENT(ShieldToiletEnemy)
public:
    std::vector<engine::Ref<Weapons::Toilet::Gear>> gears;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::Validation& out) const override;
    void Start() override;
    std::vector<std::string> BodyPartNames() const override;
    // Each gear in order: stops spinning, then drops.
    void BeforeDead() override;

protected:
    Strike StrikeTimes() const override { return {0.1f, 1.5f}; }
    // The Repel label, shown (not awaited) unless the toilet died during the swing: no label
    // over a dead body. The zone's completion still runs after it.
    void OnHitMoment() override;
    std::string RestState() const override;
};

}  // namespace Characters::Toilet
