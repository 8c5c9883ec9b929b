// The rate-us prompt on the way to the next level: one to five stars; four or five start the
// store's in-app review flow, fewer are only recorded. Every way out goes on to the next level.
//
// Rules callers rely on:
// - The game manager offers the panel only while `allow` is set; it clears it when it offers
//   the panel and sets it again at each level change.
// - Show brings back the close control and hides the rate control; the stars keep the state
//   of the last showing. Tapping a star swaps the close control for the rate control.
// - Only a completed review launch (or a rating of 1 to 3) marks the game rated; a failed
//   request or launch logs the error code's name and goes on without marking it.
// - Each showing goes on once: a second tap on close or rate does nothing more.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/review.h"
#include "platform/tasks.h"
#include "platform/ui.h"
#include "ui/panels/Panel.h"
#include "ui/widgets/StarButton.h"

namespace Panels {

class RateUsPanel final : public Panel {
    ENGINE_COMPONENT(RateUsPanel)
public:
    bool allow = true;
    std::vector<engine::Ref<Ui::StarButton>> starButtons;
    engine::Ref<engine::Button> rateButton;
    engine::Ref<engine::Button> closeButton;

    void Fields(engine::FieldVisitor& v) override {
        v.field("starButtons", starButtons);
        v.field("rateButton", rateButton);
        v.field("closeButton", closeButton);
    }
    void Validate(engine::Validation& v) const override;
    void UiActions(engine::UiActionTable& table) override;

    void Awake() override;
    void Show() override;
    void SetStars(int stars);
    void SendRating();
    engine::Task Review();
    // Every way out without a rating: hide, then the game manager's NextLevel.
    void Close();

    int stars() const { return _stars; }

private:
    // Hide and NextLevel, once per showing.
    void GoOn();
    std::unique_ptr<engine::ReviewClient> _reviewClient;
    std::optional<engine::ReviewInfo> _reviewInfo;
    int _stars = 0;
    bool _goneOn = true;   // no showing is waiting to go on
    bool _sending = false; // the rating of this showing has been sent
};

}  // namespace Panels
