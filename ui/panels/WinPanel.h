// The screen after a won level: it preloads the next level, plays the stage-clear title and
// offers coins two ways: closing pays Constants::DefaultAdsSpinCoins, the reward button pays the
// spinner's zone for a rewarded ad. Closing leads to the skin offer or on to the next level.
//
// Rules callers rely on:
// - Show is called with the level to play (PlayerRecord::LevelToPlay) already naming the next level.
// - Each showing goes on once and pays once: a second close (two taps), or a reward that
//   arrives after the panel closed, does nothing.
// - Hide asks the skin offer at every close; the offer opens only when it has one and this
//   win's coins did not come from the ad. The banner comes back and the medium rectangle goes.
#pragma once

#include "platform/tasks.h"
#include "platform/ui.h"
#include "ui/panels/Panel.h"
#include "ui/panels/SkinAlertPanel.h"
#include "ui/widgets/AdsSpinner.h"

namespace Panels {

class WinPanel final : public Panel {
    ENGINE_COMPONENT(WinPanel)
public:
    static constexpr float CloseFadeDelay = 2.0f;

    engine::Ref<engine::Image> closeButtonImage;
    engine::Ref<engine::Image> stageClear;
    engine::Ref<engine::Button> earnRewardButton;
    engine::Ref<Ui::AdsSpinner> adsSpinner;
    engine::Ref<SkinAlertPanel> skinAlertPanel;

    void Fields(engine::FieldVisitor& v) override {
        v.field("closeButtonImage", closeButtonImage);
        v.field("stageClear", stageClear);
        v.field("earnRewardButton", earnRewardButton);
        v.field("adsSpinner", adsSpinner);
        v.field("skinAlertPanel", skinAlertPanel);
    }
    void Validate(engine::Validation& v) const override;
    void UiActions(engine::UiActionTable& table) override;

    void Awake() override;
    void Show() override;
    void Hide() override;
    // The close control: the plain coins, saved, then Hide.
    void EarnDefaultCoins();
    // The reward button: stops the spinner and asks for a rewarded ad.
    void EarnRewardByAds();
    engine::Task ShowStageClearAnim();

    int earnRewardAtLevelId() const { return _earnRewardAtLevelId; }

private:
    int _earnRewardAtLevelId = 0;
    int _showing = 0;
    bool _goingOn = true;  // no showing is waiting to go on
};

}  // namespace Panels
