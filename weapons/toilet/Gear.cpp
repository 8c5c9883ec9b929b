/*
 * Adds a small random turn to the gear's rotation each frame while it is active and the world has
 * a Device.
 */
#include "weapons/toilet/Gear.h"

#include "platform/device.h"
#include "platform/random.h"
#include "platform/world.h"

namespace Weapons::Toilet {

void Gear::Update() {
    if (!active()) return;
    auto* device = world().system<engine::Device>();
    if (!device) return;
    engine::Random& rng = device->random();
    const float dt = world().time().deltaTime;
    // Each axis draws separately: a 0.02 s frame turns it 0 to 4 degrees.
    const engine::Vector3 turn{rng.Range(0.0f, RotationSpeed) * dt, rng.Range(0.0f, RotationSpeed) * dt,
                               rng.Range(0.0f, RotationSpeed) * dt};
    object().setLocalRotation(object().localRotation() * engine::Quaternion::Euler(turn));
}

}  // namespace Weapons::Toilet
