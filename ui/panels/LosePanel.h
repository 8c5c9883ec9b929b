// The screen after the hero's death: retry at the first loss of a level; from the second loss,
// revive for a rewarded ad or decline (which retries). It shows a fail title with the lose sound.
//
// Rules callers rely on:
// - Show(showRevive) is the panel's own showing; the inherited Show is left as it is.
// - Retry and a granted revive act once per showing: a second tap, or a reward that arrives
//   after the panel was left, does nothing.
// - Retry switches the panels at once, even while the game manager first shows an interstitial.
// - A revive keeps the in-game panel as it was (its object is reactivated without Show).
#pragma once

#include "platform/tasks.h"
#include "platform/ui.h"
#include "ui/panels/Panel.h"

namespace Panels {

class LosePanel final : public Panel {
    ENGINE_COMPONENT(LosePanel)
public:
    static constexpr float NoThanksDelay = 2.0f;

    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::Button> reviveButton;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<engine::Image> failImage;

    void Fields(engine::FieldVisitor& v) override {
        v.field("retryButton", retryButton);
        v.field("reviveButton", reviveButton);
        v.field("noThanksButton", noThanksButton);
        v.field("failImage", failImage);
    }
    void Validate(engine::Validation& v) const override;

    void Awake() override;
    // Shows the panel with the revive offer (showRevive) or the retry control.
    void Show(bool showRevive);
    using Panel::Show;
    void Hide() override;
    // The retry and decline controls: the game manager's Retry, Hide, then the in-game and home
    // panels' Show.
    void Retry();
    // The revive control: a rewarded ad; only a granted reward revives.
    void Revive();
    engine::Task ShowFailImageAnim();

    bool revive() const { return _showRevive; }

private:
    bool _showRevive = false;
    int _showing = 0;
    bool _left = true;  // this showing has been left (retry or revive)
    engine::Ref<engine::Text> _noThanksText;
};

}  // namespace Panels
