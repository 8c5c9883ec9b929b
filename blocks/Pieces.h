// What breaking blocks (the breakable box, the wooden bridge) do to their pieces: each piece's
// body is released with a burst and a spin, and each piece shrinks away some seconds later. The
// shrunk pieces stay in the level, bodies and colliders included, until the level's objects go.
#pragma once

#include "platform/physics.h"
#include "platform/random.h"
#include "platform/tasks.h"

namespace Blocks::Pieces {

constexpr float ExplosionForce = 300.0f;
constexpr float ExplosionRadius = 5.0f;
constexpr float SpinTorque = 90.0f;
constexpr float ShrinkDelay = 5.0f;
constexpr float ShrinkTime = 0.5f;

// Makes the body dynamic, pushes it from `centre` and gives it a spin about y of up to ±90, once.
void Release(engine::Rigidbody& body, engine::Vector3 centre, engine::Random& rng);
// Makes the collider solid and starts its object's shrink after the usual delay (not awaited).
void Loosen(engine::Collider& collider);
// Waits `delay` seconds of game time, then scales the node to 0 over 0.5 s if it still exists.
engine::Task ShrinkAfter(engine::World& world, engine::Ref<engine::Object> node, float delay);
// The run's random source when the world has a device, otherwise `fallback`.
engine::Random& RandomOf(engine::World& world, engine::Random& fallback);

}  // namespace Blocks::Pieces
