// Look-at: turns a chain of upper-body bones so that the last bone's aim axis points at a
// target node, shared out over the chain (the lowest bone turns least).
//
// Rules callers rely on:
// - It works in the LateUpdate step, after the animation has posed the bones this frame, and
//   takes back its own turn of the frame before when nothing else has posed a bone since.
// - The weight eases toward `weight` while the component is enabled and has a target, and
//   toward 0 without a target, at 1 / smoothTime per second of game time (0: at once).
//   Enabling starts from weight 0; disabling puts back the pose it turned.
// - Each bone turns at most maxAngle degrees; a target at the aim point itself does nothing.
// - A target behind the aim axis is turned to about each bone's own up first (the chain turns
//   round rather than bending over), toward the viewer (-z) when it is straight behind.
// - While an Animator on the same object is disabled (the ragdoll has the bones) it does nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace engine {

class LookAt final : public Component {
    ENGINE_COMPONENT(LookAt)
public:
    Ref<Object> target;
    // Bone names from the lowest to the last (found below this object, a rig prefix ignored
    // as the animator does): for example Spine1_M, Chest_M, Neck_M, Head_M.
    std::vector<std::string> bones;
    Vector3 aimAxis{0, 0, 1};  // in the last bone's own space
    float weight = 1.0f;
    float smoothTime = 0.2f;
    float maxAngle = 60.0f;

    void Fields(FieldVisitor& v) override {
        v.field("target", target);
        v.field("bones", bones);
        v.field("aimAxis", aimAxis);
        v.field("weight", weight);
        v.field("smoothTime", smoothTime);
        v.field("maxAngle", maxAngle);
    }
    void Validate(Validation& v) const override;

    void SetTarget(Object* t) { target = Ref<Object>(t); }
    float currentWeight() const { return _weight; }
    size_t boundBoneCount() const { return _chain.size(); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Link {
        Ref<Object> bone;
        Quaternion before;   // local rotation before this component's turn
        Quaternion written;  // local rotation it left
        bool turned = false;
    };
    void bind();
    void undo();
    std::vector<Link> _chain;
    bool _bound = false;
    float _weight = 0;
};

}  // namespace engine
