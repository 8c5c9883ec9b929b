/*
 * Spins the saw by an angle scaled to frame time, so a 0.02 s frame adds 4 degrees.
 */
#include "weapons/toilet/Saw.h"

#include "platform/world.h"

namespace Weapons::Toilet {

void Saw::Update() {
    if (!active()) return;
    const float degrees = RotationSpeed * world().time().deltaTime;
    object().setLocalRotation(object().localRotation() *
                              engine::Quaternion::AngleAxis(degrees, engine::Vector3::down()));
}

}  // namespace Weapons::Toilet
