// An image drawn only outside the shape of the mask it lies in (the stencil test inverted):
// the level transfer's cover around its opening mask.
#pragma once

#include "platform/ui.h"

namespace Ui {

class InvertedMaskImage final : public engine::Component {
    ENGINE_COMPONENT(InvertedMaskImage)
public:
    // Turns the image on its own object into an outside-the-mask image.
    void Awake() override {
        if (auto* image = object().GetComponent<engine::Image>()) image->invertMask = true;
    }
};

}  // namespace Ui
