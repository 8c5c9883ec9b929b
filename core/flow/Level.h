// The root component of a level template. At creation it takes the first DynamicObjects on its
// own object or below it (levels are always created active, so this holds for a preloaded
// level too, which is made inactive right after).
#pragma once

#include "core/DynamicObjects.h"
#include "platform/scene.h"

namespace Managers {

class Level final : public engine::Component {
    ENGINE_COMPONENT(Level)
public:
    // The level number it was set up as.
    int id = 0;
    // The template of the level's movable content (inactive once the level is set up).
    engine::Ref<DynamicObjects> dynamicObjects;

    void Awake() override { dynamicObjects = object().GetComponentInChildren<DynamicObjects>(); }
    void Validate(engine::Validation& v) const override;
};

}  // namespace Managers
