// Fits the game cameras to the shape of the screen, once, at its creation: the camera manager's
// orthographic sizes change by the amount of the screen's aspect class (SizeChangeFor).
//
// The camera manager must have published its Instance before this creation step runs.
#pragma once

#include <optional>

#include "core/Enums.h"
#include "platform/scene.h"

namespace Ui {

class AspectRatio final : public engine::Component {
    ENGINE_COMPONENT(AspectRatio)
public:
    // The change of the orthographic size for a screen class; none where the designers' size stands.
    static std::optional<float> SizeChangeFor(ScreenAspectRatio ratio);
    void Awake() override;
};

}  // namespace Ui
