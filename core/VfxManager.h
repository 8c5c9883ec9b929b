// Creates the blood burst of a death or hit and the floating feedback labels from the designers'
// templates.
//
// Rules callers rely on:
// - AddBloodExplosionEffect puts the burst under the bleeding object at (0, 0.125, 0) with the
//   template's own local rotation and scale: it moves and goes with that object.
// - AddFloatingText does nothing before a level has a working copy; otherwise the label goes
//   under the working copy at the world position, with its kind set before its first frame.
// - A template that cannot be loaded logs one error (by the content loader) and creates nothing.
// - Instance is set at creation (a later manager replaces an earlier one) and cleared when the
//   manager is destroyed.
#pragma once

#include "core/Enums.h"
#include "core/FloatingLabel.h"
#include "core/PublishedInstance.h"
#include "core/VfxData.h"
#include "platform/scene.h"

namespace Managers {

class VfxManager final : public engine::Component {
    ENGINE_COMPONENT(VfxManager)
public:
    static VfxManager* Instance(engine::World& world) { return PublishedInstance<VfxManager>::Get(world); }
    static constexpr InstanceRule instanceRule = InstanceRule::LastWins;
    static constexpr engine::Vector3 BloodLocalPosition{0, 0.125f, 0};

    engine::Ref<VfxData> vfxData;
    void Fields(engine::FieldVisitor& v) override { v.field("vfxData", vfxData); }
    void Validate(engine::Validation& out) const override {
        if (!vfxData) out.Error("vfxData", "must name the effect templates");
    }
    void Awake() override;

    // Returns the burst (nullptr when nothing was made).
    engine::Object* AddBloodExplosionEffect(engine::Object* t);
    // Returns the label (nullptr when nothing was made).
    FloatingLabel* AddFloatingText(engine::Vector3 position, FloatingTextType type);
};

}  // namespace Managers
