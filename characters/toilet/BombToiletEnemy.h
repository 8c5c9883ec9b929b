// The toilet-shaped bomb thrower: the bomb family's watch and throw (BombThrower), looking from
// its chest, resting in a random "Action" state, with an optional decorative second bomb that is
// never thrown and is dropped and pushed away from the chest at death.
#pragma once

#include "characters/BombThrower.h"

namespace Weapons {
class Bomb;
}

namespace Characters::Toilet {

class BombToiletEnemy final : public BombThrower {
    ENGINE_COMPONENT(BombToiletEnemy)
public:
    static constexpr float ThrowDelay = 0.35f;

    engine::Ref<engine::Object> chest;
    engine::Ref<Weapons::Bomb> decorateBomb;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    std::vector<std::string> BodyPartNames() const override;
    void BeforeDead() override;

protected:
    engine::Object* SightOrigin() const override { return chest.get(); }
    engine::Vector3 FacingReference() const override;
    float ThrowTime() const override { return ThrowDelay; }
    std::string RestState() const override;
    const char* SightOriginField() const override { return "chest"; }
};

}  // namespace Characters::Toilet
