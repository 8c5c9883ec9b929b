// The armed human who throws bombs: it never walks, watches the hero on its own from the level's
// start (BombThrower), looks from its throwing hand, and looks around now and then while idle.
#pragma once

#include "characters/BombThrower.h"

namespace Characters {

class BombEnemy final : public BombThrower {
    ENGINE_COMPONENT(BombEnemy)
public:
    static constexpr float ThrowDelay = 0.45f;

    engine::Ref<engine::Object> hand;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::Validation& out) const override;
    void Start() override;

    // The idle look-around: skipped for a pass that begins while throwing; one under way when a
    // throw begins leaves the throw its state (it goes back to rest only from "LookAround");
    // ends at its first pass after the thrower's death, and with the thrower's object.
    engine::Task LockAround();

protected:
    engine::Object* SightOrigin() const override { return hand.get(); }
    engine::Vector3 FacingReference() const override { return object().position(); }
    float ThrowTime() const override { return ThrowDelay; }
    std::string RestState() const override;
    const char* SightOriginField() const override { return "hand"; }
};

}  // namespace Characters
