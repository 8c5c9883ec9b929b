// A span of wooden pieces that gives way under the hero: the first touch of the hero on the
// bridge's own trigger bursts the pieces outward from the touch point and lets them fall; they
// shrink away 5 s of game time later. Enemies and props never break it; it breaks once.
//
// Rules callers rely on:
// - The bodies (the bridge's own included) and the colliders below its own object are collected
//   once at creation from the active objects.
// - Buttons do not switch it (the block operations stay empty).
#pragma once

#include <vector>

#include "blocks/Block.h"
#include "platform/physics.h"
#include "platform/random.h"

namespace Blocks {

class WoodenBridge final : public Block {
    ENGINE_COMPONENT(WoodenBridge)
public:
    void Validate(engine::Validation& out) const override;
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Plays the break sound and releases every piece with a burst centred on `point`.
    void Break(engine::Vector3 point);

    bool isBreak() const { return _isBreak; }
    const std::vector<engine::Ref<engine::Rigidbody>>& childRigidBodies() const { return _childRigidBodies; }
    const std::vector<engine::Ref<engine::Collider>>& childColliders() const { return _childColliders; }

private:
    std::vector<engine::Ref<engine::Rigidbody>> _childRigidBodies;
    std::vector<engine::Ref<engine::Collider>> _childColliders;
    bool _isBreak = false;
    engine::Random _fallbackRandom{engine::Random::TimeSeed()};
};

}  // namespace Blocks
