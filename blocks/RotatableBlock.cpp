/*
 * Turns the block a little each frame, 0.2 degrees at speed 10 and a 0.02 s frame.
 */
#include "blocks/RotatableBlock.h"

#include <cmath>

#include "platform/world.h"

namespace Blocks {

void RotatableBlock::Validate(engine::Validation& out) const {
    if (!std::isfinite(speed)) out.Error("speed", "must be a number of degrees per second");
}

void RotatableBlock::Update() {
    const float angle = speed * world().time().deltaTime;
    if (!std::isfinite(angle)) return;
    const engine::Quaternion turn = engine::Quaternion::AngleAxis(angle, engine::Vector3::forward());
    // Multiplying on the right turns about the block's own axis; normalizing stops rounding errors
    // from building up.
    object().setLocalRotation((object().localRotation() * turn).normalized());
}

}  // namespace Blocks
