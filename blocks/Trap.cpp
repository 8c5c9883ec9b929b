/*
 * Kills characters by two routes that share deathCause: the trigger callback goes through
 * KillCharacterOf, and Update sweeps the trap's triggers for bodies that crossed them during
 * recent physics steps.
 */
#include "blocks/Trap.h"

#include "blocks/HazardSweep.h"
#include "core/CharacterBase.h"
#include "platform/world.h"

namespace Blocks {

void KillCharacterOf(engine::Collider& other, std::string_view cause) {
    engine::Object& o = other.object();
    if (!IsCharacterCollider(o)) return;
    if (auto* character = o.GetComponent<Characters::CharacterBase>()) {
        // Set before Dead so that the cause is already in place when the death is handled.
        character->SetDeathCause(std::string(cause));
        character->Dead();
    }
}

void Trap::Update() {
    engine::Physics* physics = world().system<engine::Physics>();
    if (!physics || !StepsToCheck(*physics, _checkedStep)) return;
    for (engine::Collider* area : object().GetComponents<engine::Collider>()) {
        // Solid colliders on the same object are not deadly, and triggers outside the physics are
        // passed over.
        if (!area->isTrigger() || !area->inPhysics()) continue;
        KillWhatCrosses(*physics, *area, deathCause());
    }
}

void Trap::Validate(engine::Validation& out) const {
    bool trigger = false;
    for (auto* c : object().GetComponents<engine::Collider>()) trigger = trigger || c->isTrigger();
    if (!trigger) out.Error("collider", "a trap's object needs a trigger collider for its deadly area");
}

}  // namespace Blocks
