/*
 * Takes a star rating and turns it into one step to the next level. A tap on a star reaches
 * SetStars, which stores the count and swaps the buttons; the rate button reaches SendRating,
 * which finishes at once for a low count or starts the Review coroutine for a high one. Close,
 * SendRating and Review all end in GoOn, and the flags _goneOn and _sending, cleared by Show,
 * decide which of them may still act.
 */
#include "ui/panels/RateUsPanel.h"

#include <string>

#include "core/GameControl.h"
#include "core/PlayerRecord.h"
#include "core/GlobalVariable.h"
#include "core/SoundManager.h"
#include "core/Util.h"
#include "platform/log.h"
#include "services/AdsManager.h"

namespace Panels {

void RateUsPanel::Validate(engine::Validation& v) const {
    if (starButtons.size() != 5) v.Error("starButtons", "needs the five stars, 1 to 5 in order");
    for (size_t i = 0; i < starButtons.size(); ++i)
        if (!starButtons[i]) v.Error("starButtons[" + std::to_string(i) + "]", "must name a StarButton");
    if (!rateButton) v.Error("rateButton", "must name a Button");
    if (!closeButton) v.Error("closeButton", "must name a Button");
}

void RateUsPanel::UiActions(engine::UiActionTable& table) {
    Panel::UiActions(table);
    table.Add("Close", [this] { Close(); });
    table.Add("SendRating", [this] { SendRating(); });
}

void RateUsPanel::Awake() {
    engine::Ref<RateUsPanel> self(this);
    for (size_t i = 0; i < starButtons.size(); ++i) {
        Ui::StarButton* star = starButtons[i].get();
        if (!star) continue;
        // The value comes from the position in the list, so an empty entry leaves a gap instead of
        // renumbering the rest: index 0 is 1 star, index 4 is 5.
        const int value = static_cast<int>(i) + 1;
        star->star = value;
        star->SetEnable(false);
        if (auto* button = star->object().GetComponent<engine::Button>())
            button->onClick.AddListener([self, value] {
                if (self) self->SetStars(value);
            });
    }
    // Awake runs inside the first Show, after it has set up the buttons; a count of 0 only turns
    // the stars off and leaves that setup alone.
    SetStars(0);
    _reviewClient = std::make_unique<engine::ReviewClient>(world());
    if (rateButton) rateButton->onClick.AddListener([self] {
            if (!self) return;
            if (auto* sound = Manager::SoundManager::Instance(self->world())) sound->PlayClickSound();
            self->SendRating();
        });
    if (closeButton) closeButton->onClick.AddListener([self] {
            if (self) self->Close();
        });
}

void RateUsPanel::SetStars(int stars) {
    _stars = stars;
    // Lights the stars up to the count: for 3, those valued 1 to 3 are enabled and 4 and 5 are
    // not.
    for (auto& star : starButtons)
        if (star) star->SetEnable(stars >= star->star);
    if (stars != 0) {
        if (rateButton) rateButton->object().SetActive(true);
        if (closeButton) closeButton->object().SetActive(false);
    }
}

void RateUsPanel::Show() {
    _goneOn = false;
    _sending = false;
    if (closeButton) closeButton->object().SetActive(true);
    if (rateButton) rateButton->object().SetActive(false);
    Panel::Show();
}

void RateUsPanel::GoOn() {
    if (_goneOn) return;
    // Set before Hide and NextLevel, so that a call coming back here from either one returns at
    // the check above.
    _goneOn = true;
    Hide();
    if (auto* gm = Managers::GameControl::Instance(world())) gm->NextLevel();
}

void RateUsPanel::Close() {
    // While a review runs the panel stays up, and _sending keeps a close from moving to the next
    // level under it.
    if (!isShown() || _sending) return;
    GoOn();
}

void RateUsPanel::SendRating() {
    if (!isShown() || _goneOn || _sending) return;
    _sending = true;
    engine::Log::Info("Send " + std::to_string(_stars) + " stars");
    // 4 or 5 leaves GoOn to the coroutine, so the panel stays shown until the review flow ends; 3
    // goes on within this call.
    if (_stars > 3) {
        StartRoutine(Review());
        return;
    }
    PlayerRecord::Of(world()).MarkRated();
    GoOn();
}

engine::Task RateUsPanel::Review() {
    // App-open ads are refused for the next 5 s of game time, however long the review takes.
    AdsManager& ads = AdsManager::Instance(world());
    ads.BlockAppOpenAds();
    ads.UnlockAppOpenAds();
    if (!_reviewClient) _reviewClient = std::make_unique<engine::ReviewClient>(world());
    // The waits capture plain pointers: a lambda with a shared pointer inside a co_await
    // expression is destroyed twice by this compiler. The locals keep the operations alive.
    engine::ReviewOperationPtr request = _reviewClient->RequestReviewFlow();
    const engine::ReviewOperation* requested = request.get();
    co_await engine::WaitUntil(world(), [requested] { return requested->isDone; });
    if (request->error != engine::ReviewErrorCode::NoError) {
        engine::Log::Error(std::string(engine::ToString(request->error)));
        GoOn();
        co_return;
    }
    _reviewInfo = request->result;
    engine::ReviewOperationPtr launch = _reviewClient->LaunchReviewFlow(_reviewInfo);
    const engine::ReviewOperation* launched = launch.get();
    co_await engine::WaitUntil(world(), [launched] { return launched->isDone; });
    // The info serves one launch; the next review asks for its own.
    _reviewInfo.reset();
    if (launch->error != engine::ReviewErrorCode::NoError) {
        engine::Log::Error(std::string(engine::ToString(launch->error)));
        GoOn();
        co_return;
    }
    engine::Log::Info("Rated");
    PlayerRecord::Of(world()).MarkRated();
    GoOn();
}

}  // namespace Panels
