// A human with a shield: stands, turns to the hero and pushes him back along the direction its
// designer chose by placing it (see ShieldEnemyBase). Its shield is its main prop.
#pragma once

#include "characters/ShieldEnemyBase.h"

namespace Characters {

class ShieldEnemy final : public ShieldEnemyBase {
    ENGINE_COMPONENT(ShieldEnemy)
public:
    void Start() override;
    std::vector<std::string> BodyPartNames() const override;
    // Nothing: the shield drops with the base death as the main prop.
    void BeforeDead() override {}

protected:
    Strike StrikeTimes() const override { return {0.25f, 2.0f}; }
    std::string RestState() const override;
};

}  // namespace Characters
