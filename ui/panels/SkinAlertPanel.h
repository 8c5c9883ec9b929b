// The skin offer: after the wins that lead to the offer levels, one locked skin of the offer
// list is proposed for a rewarded ad. Closing or claiming goes on to the next level.
//
// Rules callers rely on:
// - CheckToShow runs at every close of the win panel; at an offer level it draws (and logs) a
//   new offer among the locked offer skins, leaving out the one offered last time.
// - Each showing goes on to the next level once: a second close, or a reward that arrives after
//   the panel closed, does nothing more.
#pragma once

#include <vector>

#include "platform/tasks.h"
#include "platform/ui.h"
#include "ui/panels/Panel.h"

namespace Panels {

class SkinAlertPanel final : public Panel {
    ENGINE_COMPONENT(SkinAlertPanel)
public:
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Text> closeText;
    std::vector<engine::Ref<engine::Object>> skinImages;
    std::vector<engine::Ref<engine::Object>> blinkObjects;
    engine::Ref<engine::Image> titleImage;

    void Fields(engine::FieldVisitor& v) override {
        v.field("claimButton", claimButton);
        v.field("closeText", closeText);
        v.field("skinImages", skinImages);
        v.field("blinkObjects", blinkObjects);
        v.field("titleImage", titleImage);
    }
    void Validate(engine::Validation& v) const override;
    void UiActions(engine::UiActionTable& table) override;

    void Awake() override;
    bool CheckToShow();
    void Show() override;
    void Hide() override;
    void Claim();
    void SetSkinAlert();
    engine::Task ShowTitleAnim();
    void PlayBlinkAnim();

    int skinIndex() const { return _skinIndex; }
    int prevSkinIndex() const { return _prevSkinIndex; }

private:
    int _skinIndex = 0;
    int _prevSkinIndex = 0;
    int _showing = 0;
    bool _goneOn = true;  // no showing is waiting to go on
};

}  // namespace Panels
