/*
 * Ends a won level and leads on to what follows. Show opens a showing by raising _showing and
 * clearing _goingOn, then starts the preload, the spinner, the title and the medium rectangle. The
 * plain close and the rewarded ad both add their coins first and then meet in Hide, which sets
 * _goingOn and picks the skin offer or NextLevel. Whichever reaches Hide first ends the showing,
 * and the other finds it over.
 */
#include "ui/panels/WinPanel.h"

#include "core/PlayerRecord.h"
#include "core/Constants.h"
#include "core/GameControl.h"
#include "core/GlobalVariable.h"
#include "core/CurrentLevel.h"
#include "core/Util.h"
#include "platform/tween.h"
#include "services/AdsUtility.h"

namespace Panels {

namespace {

// Finds the first component of type T at or below o, active objects only.
template <class T>
T* FindBelow(engine::Object& o) {
    // Depth first: o itself is tested even when inactive, while an inactive child is skipped with
    // everything under it.
    if (T* c = o.GetComponent<T>()) return c;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (o.child(i)->activeSelf())
            if (T* c = FindBelow<T>(*o.child(i))) return c;
    return nullptr;
}

}  // namespace

void WinPanel::Validate(engine::Validation& v) const {
    if (!closeButtonImage) v.Error("closeButtonImage", "must name the close control's image");
    if (!stageClear) v.Error("stageClear", "must name the stage-clear title");
    if (!earnRewardButton) v.Error("earnRewardButton", "must name the reward Button");
    if (!adsSpinner) v.Error("adsSpinner", "must name the coin spinner (Show uses it before the panel starts)");
    // skinAlertPanel lies outside the panel's own screen file; the scene links it (and without
    // it a close goes straight on to the next level).
}

void WinPanel::UiActions(engine::UiActionTable& table) {
    Panel::UiActions(table);
    table.Add("EarnDefaultCoins", [this] { EarnDefaultCoins(); });
}

void WinPanel::Awake() {
    // A spinner found below the panel replaces the linked one; when none is found the link stays
    // as it was.
    if (auto* spinner = FindBelow<Ui::AdsSpinner>(object())) adsSpinner = engine::Ref<Ui::AdsSpinner>(spinner);
    engine::Ref<WinPanel> self(this);
    if (earnRewardButton) earnRewardButton->onClick.AddListener([self] {
            if (self) self->EarnRewardByAds();
        });
    if (closeButtonImage) engine::tweens::Fade(*closeButtonImage, 0.0f, 0.0f);
}

void WinPanel::Show() {
    ++_showing;
    _goingOn = false;
    if (auto* level = Managers::CurrentLevel::Instance(world())) level->StartPreload();
    if (closeButtonImage) {
        // An earlier showing may have left the image opaque, so it starts transparent again and
        // fades in from 2.0 s to 2.3 s.
        engine::tweens::Fade(*closeButtonImage, 0.0f, 0.0f);
        engine::Ref<engine::Image> image = closeButtonImage;
        Utils::Util::ActionDelay(
            *this,
            [image] {
                if (image) engine::tweens::Fade(*image, 1.0f, 0.3f);
            },
            CloseFadeDelay);
    }
    if (adsSpinner) adsSpinner->BeginSpin();
    AdsUtility::SetBannerVisibility(world(), false);
    AdsUtility::SetMrecVisibility(world(), true);
    ShowStageClearAnim().Forget(world(), &object());
    Panel::Show();
}

// Hides the title for 0.5 s, then eases it from triple size and zero opacity to normal over
// another 0.5 s. The title is tested again after the wait because it may be gone by then.
engine::Task WinPanel::ShowStageClearAnim() {
    if (!stageClear) co_return;
    engine::Ref<engine::Image> title = stageClear;
    title->object().SetActive(false);
    co_await engine::Delay(world(), 0.5);
    if (!title) co_return;
    title->object().SetActive(true);
    engine::tweens::Scale(title->object(), 3.0f, 0.0f);
    engine::tweens::Scale(title->object(), 1.0f, 0.5f).SetEase(engine::Ease::OutCubic);
    engine::tweens::Fade(*title, 0.0f, 0.0f);
    engine::tweens::Fade(*title, 1.0f, 0.5f).SetEase(engine::Ease::OutCubic);
}

void WinPanel::EarnDefaultCoins() {
    if (_goingOn || !isShown()) return;
    PlayerRecord::Of(world()).AddCoins(Constants::DefaultAdsSpinCoins);
    Hide();
}

void WinPanel::EarnRewardByAds() {
    if (_goingOn || !isShown()) return;
    // Stopping the needle now fixes the zone, so the reward read when the ad pays is the one
    // chosen at the tap. _goingOn stays false while the ad is pending, so the plain close still
    // works.
    if (adsSpinner) adsSpinner->SetDisable();
    if (earnRewardButton) earnRewardButton->interactable = false;
    engine::Ref<WinPanel> self(this);
    const int showing = _showing;
    AdsUtility::ShowRewardedAds(world(), "earn_coins", [self, showing] {
        WinPanel* p = self.get();
        // A reward that arrives after this showing went on (closed with the plain coins) pays nothing.
        if (!p || p->_goingOn || p->_showing != showing || !p->isShown()) return;
        PlayerRecord::Of(p->world()).AddCoins(p->adsSpinner ? p->adsSpinner->GetCoinReward() : 0);
        // Must be set before Hide compares it. With LevelToPlay at 5 it becomes 5 and this close
        // skips the offer; after the next win LevelToPlay is 6, so the offer may open again.
        p->_earnRewardAtLevelId = PlayerRecord::Of(p->world()).LevelToPlay();
        p->Hide();
    });
}

void WinPanel::Hide() {
    if (!_goingOn && isShown()) {
        _goingOn = true;
        // Asked first, at every close: it draws the next offer even when it will not be shown.
        const bool offer = skinAlertPanel && skinAlertPanel->CheckToShow();
        if (offer && _earnRewardAtLevelId != PlayerRecord::Of(world()).LevelToPlay())
            skinAlertPanel->Show();
        else if (auto* gm = Managers::GameControl::Instance(world()))
            gm->NextLevel();
        AdsUtility::SetBannerVisibility(world(), true);
        AdsUtility::SetMrecVisibility(world(), false);
    }
    Panel::Hide();
}

}  // namespace Panels
