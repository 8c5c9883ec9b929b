/*
 * Turns intact pieces into debris: Release sets a body moving, while Loosen makes a collider solid
 * and starts its delayed shrink. The two are independent, so a caller applies each to its own
 * list.
 */
#include "blocks/Pieces.h"

#include "platform/device.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace Blocks::Pieces {

void Release(engine::Rigidbody& body, engine::Vector3 centre, engine::Random& rng) {
    // Comes before the force and the torque, because a kinematic body does not respond to them.
    body.setIsKinematic(false);
    body.AddExplosionForce(ExplosionForce, centre, ExplosionRadius);
    body.AddTorque({0, rng.Range(-1.0f, 1.0f) * SpinTorque, 0}, engine::ForceMode::Force);
}

void Loosen(engine::Collider& collider) {
    collider.setIsTrigger(false);
    engine::Object& node = collider.object();
    // Bound to the piece: a level torn down during the wait ends the task with it.
    ShrinkAfter(node.world(), engine::Ref<engine::Object>(&node), ShrinkDelay).Forget(node.world(), &node);
}

engine::Task ShrinkAfter(engine::World& world, engine::Ref<engine::Object> node, float delay) {
    co_await engine::Delay(world, delay);
    // The node is looked up again after the wait, since it may have been destroyed meanwhile.
    if (engine::Object* o = node.get(); o && !o->destroyQueued()) engine::tweens::Scale(*o, 0.0f, ShrinkTime);
}

engine::Random& RandomOf(engine::World& world, engine::Random& fallback) {
    if (auto* device = world.system<engine::Device>()) return device->random();
    return fallback;
}

}  // namespace Blocks::Pieces
