/*
 * Takes a crate through two contacts: a hero's touch pushes it, and the next contact of its shell
 * bursts it. Awake gathers the shell and the pieces, OnCollisionEnter advances the two flags, and
 * Break works from what Awake gathered, so Awake has to run first. Neither flag is reset here.
 */
#include "blocks/BreakableBox.h"

#include "blocks/Pieces.h"
#include "core/CharacterBase.h"
#include "core/HeroBase.h"

namespace Blocks {

void BreakableBox::Validate(engine::Validation& out) const {
    if (!object().GetComponent<engine::Rigidbody>()) out.Error("rigidbody", "the box's object needs its body");
    if (!object().GetComponent<engine::Collider>()) out.Error("collider", "the box's object needs its solid collider");
}

void BreakableBox::Awake() {
    _rigidbody = engine::Ref<engine::Rigidbody>(object().GetComponent<engine::Rigidbody>());
    _collider = engine::Ref<engine::Collider>(object().GetComponent<engine::Collider>());
    _childRigidBodies.clear();
    _childColliders.clear();
    // The search can return the box's own body too; leaving it out keeps Break from releasing the
    // shell as a piece.
    for (auto* body : object().GetComponentsInChildren<engine::Rigidbody>())
        if (&body->object() != &object()) _childRigidBodies.emplace_back(body);
    for (auto* collider : object().GetComponentsInChildren<engine::Collider>())
        if (&collider->object() != &object()) _childColliders.emplace_back(collider);
}

void BreakableBox::OnCollisionEnter(const engine::Collision& contact) {
    // Only touches of the box's own collider count (a piece's contacts may reach us too).
    if (!contact.thisCollider || contact.thisCollider != _collider.get()) return;
    if (_isKicked) {
        if (!_isBreak) {
            // Set before Break runs, so later contacts fall through to the return and cannot kill
            // again.
            _isBreak = true;
            Break(&contact);
        }
        return;
    }
    engine::Object* other = contact.gameObject();
    auto* character = other ? other->GetComponent<Characters::CharacterBase>() : nullptr;
    Characters::HeroBase* hero = character ? character->AsHero() : nullptr;
    if (!hero) return;
    // The kicking contact ends here, so breaking takes another one. A zero move direction gives no
    // push, yet the box still counts as kicked.
    _isKicked = true;
    if (engine::Rigidbody* body = _rigidbody.get())
        body->AddForce(hero->GetMoveDirection() * KickImpulse, engine::ForceMode::Impulse);
}

void BreakableBox::Break(const engine::Collision* contact) {
    // The shell is frozen and made a trigger before the pieces turn solid, since they start inside
    // it.
    if (engine::Rigidbody* body = _rigidbody.get()) body->setIsKinematic(true);
    if (engine::Collider* shell = _collider.get()) shell->setIsTrigger(true);
    engine::Random& rng = Pieces::RandomOf(world(), _fallbackRandom);
    for (auto& piece : _childRigidBodies)
        if (engine::Rigidbody* body = piece.get()) Pieces::Release(*body, body->object().position(), rng);
    for (auto& piece : _childColliders)
        if (engine::Collider* collider = piece.get()) Pieces::Loosen(*collider);
    if (!contact || !contact->collider) return;
    engine::Object& other = contact->collider->object();
    if (!other.CompareTag("Enemy")) return;
    // Looked up on the touched collider's own object, not its parents.
    auto* enemy = other.GetComponent<Characters::CharacterBase>();
    // The heavy brute shrugs a box off.
    if (enemy && !enemy->AsHero() && !enemy->IsBrute()) {
        // Stored first, so the cause is already in place when Dead runs.
        enemy->SetDeathCause("box");
        enemy->Dead();
    }
}

}  // namespace Blocks
