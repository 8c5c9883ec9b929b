// One star of the rate-us panel: lit or dark, with its value (1 to 5) set by the panel.
// The lit picture (`on`) is shown exactly while `enable` is true.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace Ui {

class StarButton final : public engine::Component {
    ENGINE_COMPONENT(StarButton)
public:
    bool enable = false;
    int star = 0;
    engine::Ref<engine::Image> on;

    void Fields(engine::FieldVisitor& v) override {
        v.field("enable", enable);
        v.field("on", on);
    }
    void Validate(engine::Validation& v) const override {
        if (!on) v.Error("on", "must name the lit star's image");
    }

    void Start() override { SetEnable(enable); }
    void SetEnable(bool value) {
        enable = value;
        if (on) on->object().SetActive(value);
    }
};

}  // namespace Ui
