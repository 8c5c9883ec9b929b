/*
 * Flips its state when a character enters, passes the result to one linked block and tweens the
 * cap. Awake must record the cap's rest position before Start applies the first state, because
 * Disable sends the cap back there. Enable and Disable both go through SwitchBlock, whose flag
 * keeps a ring of links from recursing without end.
 */
#include "blocks/Button.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "platform/physics.h"
#include "platform/log.h"

namespace Blocks {

void Button::Fields(engine::FieldVisitor& v) {
    Block::Fields(v);
    v.field("block", block);
    v.field("blockStatusPositive", blockStatusPositive);
    v.field("duration", duration);
    v.field("buttonImage", buttonImage);
    v.field("collapsePosition", collapsePosition);
}

void Button::Validate(engine::Validation& out) const {
    if (!block) out.Error("block", "must name the block this button switches");
    if (!buttonImage) out.Error("buttonImage", "must name the button's cap");
    // The finite test refuses NaN and infinity; 0 passes and makes the cap move instantly.
    if (!(std::isfinite(duration) && duration >= 0)) out.Error("duration", "must be 0 or more seconds");
    bool trigger = false;
    for (auto* c : object().GetComponents<engine::Collider>()) trigger = trigger || c->isTrigger();
    if (!trigger) out.Error("collider", "the button's object needs a trigger collider that characters enter");
    // Follow the chain of buttons: it must end at a block that is not a button, or at none.
    std::vector<const Button*> seen{this};
    const Block* next = block.get();
    while (const auto* b = dynamic_cast<const Button*>(next)) {
        // Comparing with every button seen, not just this one, also ends the walk on a ring
        // further along: from A, the links B, C, B stop at the second B.
        for (const Button* s : seen)
            if (s == b) {
                out.Error("block", "the chain of buttons loops back to '" + b->object().path() + "'");
                return;
            }
        seen.push_back(b);
        next = b->block.get();
    }
}

void Button::Awake() {
    if (engine::Object* cap = buttonImage.get()) _initButtonImagePosition = cap->localPosition();
}

void Button::Start() {
    if (enable)
        Enable();
    else
        Disable();
}

void Button::OnTriggerEnter(engine::Collider& other) {
    if (!IsCharacterCollider(other.object())) return;
    if (auto* sound = Manager::SoundManager::Instance(world())) sound->PlaySfx(Sfx::Button, 1.0f);
    if (enable)
        Disable();
    else
        Enable();
}

void Button::Enable() {
    SwitchBlock(blockStatusPositive);
    // Written after the linked block has switched, so if a loop called back into this button, the
    // outer call's state is the one that stays.
    enable = true;
    MoveCap(collapsePosition);
}

void Button::Disable() {
    // With blockStatusPositive false this passes true, so releasing the button turns the linked
    // block on.
    SwitchBlock(!blockStatusPositive);
    enable = false;
    MoveCap(_initButtonImagePosition);
}

void Button::SwitchBlock(bool on) {
    Block* target = block.get();
    if (!target) return;
    if (_switching) {
        engine::Log::Error("Button '" + object().path() + "': its chain of links loops back; the loop is cut");
        return;
    }
    _switching = true;
    if (on)
        target->Enable();
    else
        target->Disable();
    // Cleared only once the whole nested chain has returned, which is how a call coming back is
    // noticed.
    _switching = false;
}

void Button::MoveCap(engine::Vector3 to) {
    if (engine::Object* cap = buttonImage.get()) engine::tweens::LocalMove(*cap, to, SafeDuration(duration));
}

}  // namespace Blocks
