// A gate: a solid barrier while enabled; disabled, it flattens along its own y axis and slides
// into its collapse point, passable. Buttons switch it.
//
// Rules callers rely on:
// - At creation it is enabled whatever the designer set, and keeps its collider, local scale
//   and world position as the standing shape.
// - Disable switches the collider off at once, for the whole fold-away; Enable switches it on
//   at its first instant, before the gate is back in place.
// - The scale comes back over a fixed 0.2 s, the moves take `duration`; all run on game time
//   with the default easing, and a newer movement does not stop an older one.
#pragma once

#include "blocks/Block.h"
#include "platform/physics.h"
#include "platform/tween.h"

namespace Blocks {

class Gate final : public Block {
    ENGINE_COMPONENT(Gate)
public:
    static constexpr float ScaleBackTime = 0.2f;

    float duration = 0.2f;
    engine::Ref<engine::Object> collapse;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::Validation& out) const override;
    void Awake() override;

    void Enable() override;
    void Disable() override;

    engine::Collider* collider() const { return _collider.get(); }
    engine::Vector3 initScale() const { return _initScale; }
    engine::Vector3 initPosition() const { return _initPosition; }

private:
    engine::Ref<engine::Collider> _collider;
    engine::Vector3 _initScale = engine::Vector3::one();
    engine::Vector3 _initPosition;
};

}  // namespace Blocks
