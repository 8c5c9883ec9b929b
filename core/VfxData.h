// The effect templates, a designer data asset: resource paths of the blood burst and of the
// free floating label (a template carrying a Weapons::FloatingText; the shipped one removes
// itself after a while, unlike the enemies' own labels, which their enemy shows and hides).
#pragma once

#include <string>

#include "platform/scene.h"

namespace Managers {

// Lives on an object of its own template (content/Data/VfxData.json).
class VfxData final : public engine::Component {
    ENGINE_COMPONENT(VfxData)
public:
    std::string bloodExplosion = "Effects/BloodExplosion";
    std::string floatingText = "Effects/FreeFloatingText";
    void Fields(engine::FieldVisitor& v) override {
        v.field("bloodExplosion", bloodExplosion);
        v.field("floatingText", floatingText);
    }
    void Validate(engine::Validation& out) const override {
        if (bloodExplosion.empty()) out.Error("bloodExplosion", "must name the blood burst template");
        if (floatingText.empty()) out.Error("floatingText", "must name the floating label template");
    }
};

}  // namespace Managers
