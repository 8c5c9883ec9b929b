// A block that spins steadily about its own forward axis (local z), `speed` degrees per second
// of game time, by setting its rotation each frame; a negative speed turns the other way.
#pragma once

#include "platform/scene.h"

namespace Blocks {

class RotatableBlock final : public engine::Component {
    ENGINE_COMPONENT(RotatableBlock)
public:
    float speed = 10.0f;

    void Fields(engine::FieldVisitor& v) override { v.field("speed", speed); }
    void Validate(engine::Validation& out) const override;
    void Update() override;
};

}  // namespace Blocks
