/*
 * Collects the bridge's pieces in Awake, then waits for the hero to enter a trigger. The first
 * such touch runs Break, which plays the sound, releases the bodies and loosens the colliders;
 * _isBreak blocks any later one.
 */
#include "blocks/WoodenBridge.h"

#include "blocks/Pieces.h"
#include "core/CharacterBase.h"
#include "core/SoundManager.h"

namespace Blocks {

void WoodenBridge::Validate(engine::Validation& out) const {
    bool trigger = false;
    for (auto* c : object().GetComponents<engine::Collider>()) trigger = trigger || c->isTrigger();
    if (!trigger) out.Error("collider", "the bridge's object needs a trigger collider that notices the hero");
}

void WoodenBridge::Awake() {
    _childRigidBodies.clear();
    _childColliders.clear();
    for (auto* body : object().GetComponentsInChildren<engine::Rigidbody>()) _childRigidBodies.emplace_back(body);
    // The bridge's own colliders are left out: Loosen would make its trigger solid and shrink the
    // whole bridge with it.
    for (auto* collider : object().GetComponentsInChildren<engine::Collider>())
        if (&collider->object() != &object()) _childColliders.emplace_back(collider);
}

void WoodenBridge::OnTriggerEnter(engine::Collider& other) {
    auto* character = other.object().GetComponent<Characters::CharacterBase>();
    // Other characters return here without setting the flag, so the hero can still break the
    // bridge after them.
    if (_isBreak || !character || !character->AsHero()) return;
    // The point of the hero's collider box nearest to his own position.
    Break(other.bounds().ClosestPoint(other.object().position()));
    _isBreak = true;
}

void WoodenBridge::Break(engine::Vector3 point) {
    if (auto* sound = Manager::SoundManager::Instance(world())) sound->PlaySfx(Sfx::WoodenBridgeBreak, 0.8f);
    engine::Random& rng = Pieces::RandomOf(world(), _fallbackRandom);
    // A piece may have been destroyed since Awake, so each reference is checked before use.
    for (auto& piece : _childRigidBodies)
        if (engine::Rigidbody* body = piece.get()) Pieces::Release(*body, point, rng);
    for (auto& piece : _childColliders)
        if (engine::Collider* collider = piece.get()) Pieces::Loosen(*collider);
}

}  // namespace Blocks
