// A floor button that any character toggles by entering its trigger. Its on state switches one
// linked block (on, or off when blockStatusPositive is false) and moves the visible cap between
// its rest position and collapsePosition.
//
// Rules callers rely on:
// - At Start the designer's `enable` is applied through Enable/Disable, so the linked block takes
//   the button's first state once every object of the level exists, before play.
// - Every entry of a collider tagged "Player" or "Enemy" toggles the button and plays the button
//   sound; nothing else presses it. A button switched through a link (a chain of two) switches
//   its own block and cap, without the sound.
// - A chain of links that loops back is rejected by Validate; in play the loop is cut where it
//   would come back to a button that is already switching, and logged.
#pragma once

#include "blocks/Block.h"
#include "platform/tween.h"

namespace Blocks {

class Button final : public Block {
    BLOCKS_COMPONENT_NAMED(Button, "Blocks.Button")
public:
    engine::Ref<Block> block;
    bool blockStatusPositive = true;
    float duration = 0.1f;
    engine::Ref<engine::Object> buttonImage;
    engine::Vector3 collapsePosition;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::Validation& out) const override;
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Enable() override;
    void Disable() override;

    engine::Vector3 initButtonImagePosition() const { return _initButtonImagePosition; }

private:
    // Switches the linked block on (true) or off, unless that would loop back here.
    void SwitchBlock(bool on);
    void MoveCap(engine::Vector3 to);

    engine::Vector3 _initButtonImagePosition;
    bool _switching = false;
};

}  // namespace Blocks
