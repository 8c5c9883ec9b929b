// Draws a black outline, width 2, around the visible parts of its object (wooden pieces).
#pragma once

#include "platform/render.h"

namespace Blocks {

class Wood final : public engine::Component {
    ENGINE_COMPONENT(Wood)
public:
    static constexpr float OutlineWidth = 2.0f;

    void Validate(engine::Validation& out) const override;
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::Outline> _outline;
};

}  // namespace Blocks
