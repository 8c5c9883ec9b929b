// The floating labels' own motion, as the effect designers set it: each showing pops the label
// from a smaller scale to its own, and a free label may remove itself after a lifetime.
//
// Rules callers rely on:
// - The pop runs at every activation, on scaled game time; the label's own scale is recorded
//   once, at creation, so repeated showings never shrink it.
// - lifetime 0 keeps the label until its parent goes; above 0 the label destroys itself that
//   many seconds of game time after it starts (bound to the label: nothing runs once it is gone).
#pragma once

#include "platform/math.h"
#include "platform/scene.h"

namespace Weapons {

class LabelPop final : public engine::Component {
    ENGINE_COMPONENT(LabelPop)
public:
    float popScale = 0.5f;   // start of the pop, as a fraction of the label's own scale
    float popTime = 0.15f;   // seconds of game time
    float lifetime = 0.0f;   // seconds of game time; 0: stays

    void Fields(engine::FieldVisitor& v) override {
        v.field("popScale", popScale);
        v.field("popTime", popTime);
        v.field("lifetime", lifetime);
    }
    void Validate(engine::Validation& out) const override {
        if (!(popScale > 0)) out.Error("popScale", "must be above 0");
        if (popTime < 0) out.Error("popTime", "must be 0 or more");
        if (lifetime < 0) out.Error("lifetime", "must be 0 or more");
    }

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    engine::Vector3 _ownScale = engine::Vector3::one();
};

}  // namespace Weapons
