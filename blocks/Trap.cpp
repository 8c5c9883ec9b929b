#include "blocks/Trap.h"

#include "core/CharacterBase.h"

namespace Blocks {

void KillCharacterOf(engine::Collider& other, std::string_view cause) {
    engine::Object& o = other.object();
    if (!IsCharacterCollider(o)) return;
    if (auto* character = o.GetComponent<Characters::CharacterBase>()) {
        character->SetDeathCause(std::string(cause));
        character->Dead();
    }
}

void Trap::Validate(engine::Validation& out) const {
    bool trigger = false;
    for (auto* c : object().GetComponents<engine::Collider>()) trigger = trigger || c->isTrigger();
    if (!trigger) out.Error("collider", "a trap's object needs a trigger collider for its deadly area");
}

}  // namespace Blocks
