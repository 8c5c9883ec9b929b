// A crate made of pieces. The hero's touch kicks it along his last move direction; the kicked box
// shatters at its next contact with anything, killing an enemy it lands on (never a brute).
// Bombs and shock waves shatter it in place through Break, killing nobody.
//
// Rules callers rely on:
// - The box's own object carries its dynamic body and its solid collider; the pieces below it
//   carry their own bodies and colliders (collected once at creation from the active objects).
// - Break: the shell stops (kinematic) and stops colliding (trigger); every piece is released
//   with a burst from its own position and a spin, its collider made solid, and shrinks away 5 s
//   of game time later. Break does not mark the box broken; a second Break pushes the pieces anew.
// - Buttons do not switch it (the block operations stay empty).
#pragma once

#include <vector>

#include "blocks/Block.h"
#include "platform/physics.h"
#include "platform/random.h"

namespace Blocks {

class BreakableBox final : public Block {
    ENGINE_COMPONENT(BreakableBox)
public:
    static constexpr float KickImpulse = 10.0f;

    void Validate(engine::Validation& out) const override;
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& contact) override;

    // Shatters the box; with the contact that broke it, an enemy on the other side dies.
    void Break(const engine::Collision* contact = nullptr);

    bool isBreak() const { return _isBreak; }
    bool isKicked() const { return _isKicked; }
    const std::vector<engine::Ref<engine::Rigidbody>>& childRigidBodies() const { return _childRigidBodies; }
    const std::vector<engine::Ref<engine::Collider>>& childColliders() const { return _childColliders; }

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    std::vector<engine::Ref<engine::Rigidbody>> _childRigidBodies;
    std::vector<engine::Ref<engine::Collider>> _childColliders;
    bool _isBreak = false;
    bool _isKicked = false;
    engine::Random _fallbackRandom{engine::Random::TimeSeed()};
};

}  // namespace Blocks
