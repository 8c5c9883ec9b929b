// One item of the skin shop's strip: the skin's picture and a selection frame. Tapping it
// selects and previews its skin and makes the strip snap to it.
//
// skinId, shopPanel and swipeMenu are set at run time: the first two by the shop at its
// creation, the last by the strip when it starts.
#pragma once

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace Panels {
class ShopPanel;
}

namespace Ui {

class SwipeMenu;

class ShopItem final : public engine::Component {
    ENGINE_COMPONENT(ShopItem)
public:
    int skinId = 0;
    engine::Ref<Panels::ShopPanel> shopPanel;
    engine::Ref<SwipeMenu> swipeMenu;
    engine::Ref<engine::Object> activeImage;

    void Fields(engine::FieldVisitor& v) override { v.field("activeImage", activeImage); }
    void Validate(engine::Validation& v) const override {
        if (!activeImage) v.Error("activeImage", "must name the selection frame");
    }

    void Awake() override;
    // Shows or hides the selection frame.
    void SetActive(bool value);
    // The item's picture (a content path).
    void SetImage(const std::string& sprite);
    bool frameShown() const { return activeImage && activeImage->activeSelf(); }
    std::string sprite() const;

private:
    engine::Image* image();
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _image;
};

}  // namespace Ui
