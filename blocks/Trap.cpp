#include "blocks/Trap.h"

#include <algorithm>

#include "blocks/HazardSweep.h"
#include "core/CharacterBase.h"
#include "platform/world.h"

namespace Blocks {

void KillCharacterOf(engine::Collider& other, std::string_view cause) {
    engine::Object& o = other.object();
    if (!IsCharacterCollider(o)) return;
    if (auto* character = o.GetComponent<Characters::CharacterBase>()) {
        character->SetDeathCause(std::string(cause));
        character->Dead();
    }
}

void Trap::Update() {
    engine::Physics* physics = world().system<engine::Physics>();
    if (!physics || !StepsToCheck(*physics, _checkedStep)) return;
    for (engine::Collider* area : object().GetComponents<engine::Collider>()) {
        if (!area->isTrigger() || !area->inPhysics()) continue;
        const engine::Bounds box = area->bounds();
        const float thinnest = std::min(box.size().x, std::min(box.size().y, box.size().z));
        KillWhatCrosses(
            *physics, box, thinnest,
            [physics, area](const engine::Collider& c, engine::Vector3 shift) { return physics->Touches(c, shift, *area); },
            deathCause());
    }
}

void Trap::Validate(engine::Validation& out) const {
    bool trigger = false;
    for (auto* c : object().GetComponents<engine::Collider>()) trigger = trigger || c->isTrigger();
    if (!trigger) out.Error("collider", "a trap's object needs a trigger collider for its deadly area");
}

}  // namespace Blocks
