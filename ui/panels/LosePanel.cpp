/*
 * Runs the lose screen from Show(bool) to a single way out, by retry or by revive. Show numbers
 * the showing in _showing and clears _left; Retry and the reward callback test these before acting
 * and set _left first, so whichever comes first wins. Show also swaps the banner for the other ad
 * format and starts the title animation, and Hide swaps the ads back.
 */
#include "ui/panels/LosePanel.h"

#include "characters/AimController.h"
#include "core/GameControl.h"
#include "core/CurrentLevel.h"
#include "core/SoundManager.h"
#include "core/Util.h"
#include "platform/tween.h"
#include "services/AdsUtility.h"
#include "ui/panels/HomePanel.h"
#include "ui/panels/InGamePanel.h"

namespace Panels {

void LosePanel::Validate(engine::Validation& v) const {
    if (!retryButton) v.Error("retryButton", "must name a Button");
    if (!reviveButton) v.Error("reviveButton", "must name a Button");
    if (!noThanksButton) v.Error("noThanksButton", "must name a Button");
    if (!failImage) v.Error("failImage", "must name the fail title");
}

void LosePanel::Awake() {
    if (noThanksButton) _noThanksText = engine::Ref<engine::Text>(noThanksButton->object().GetComponent<engine::Text>());
    engine::Ref<LosePanel> self(this);
    // Takes the handler as a member pointer, so one helper serves all three buttons and an unset
    // button is skipped.
    auto bind = [self](const engine::Ref<engine::Button>& b, void (LosePanel::*fn)()) {
        if (b) b->onClick.AddListener([self, fn] {
                if (auto* p = self.get()) (p->*fn)();
            });
    };
    bind(retryButton, &LosePanel::Retry);
    bind(reviveButton, &LosePanel::Revive);
    bind(noThanksButton, &LosePanel::Retry);
}

void LosePanel::Show(bool showRevive) {
    // A reward requested in showing 1 that arrives during showing 2 carries the old number and is
    // dropped.
    ++_showing;
    _left = false;
    _showRevive = showRevive;
    if (retryButton) retryButton->object().SetActive(!showRevive);
    if (reviveButton) reviveButton->object().SetActive(showRevive);
    if (noThanksButton) noThanksButton->object().SetActive(showRevive);
    // Found at creation, which for a panel that starts hidden is the end of its first showing.
    engine::Text* text = _noThanksText.get();
    if (!text && noThanksButton) text = noThanksButton->object().GetComponent<engine::Text>();
    if (showRevive && text) {
        // The zero-length fade makes the text invisible first; after NoThanksDelay it fades in
        // over 0.3 s. The weak label covers a text destroyed during that wait.
        engine::tweens::Fade(*text, 0.0f, 0.0f);
        engine::Ref<engine::Text> label(text);
        Utils::Util::ActionDelay(
            *this,
            [label] {
                if (label) engine::tweens::Fade(*label, 1.0f, 0.3f);
            },
            NoThanksDelay);
    }
    AdsUtility::SetBannerVisibility(world(), false);
    AdsUtility::SetMrecVisibility(world(), true);
    ShowFailImageAnim().Forget(world(), &object());
    Panel::Show();
}

// Counted from the call: the title is hidden at 0, the sound plays at 0.3 s, the title appears at
// 0.5 s and has settled at 1.0 s.
engine::Task LosePanel::ShowFailImageAnim() {
    engine::Ref<engine::Image> title = failImage;
    if (title) title->object().SetActive(false);
    co_await engine::Delay(world(), 0.3);
    if (auto* sound = Manager::SoundManager::Instance(world())) sound->PlaySfx(Sfx::Lose, 1.0f);
    co_await engine::Delay(world(), 0.2);
    // Tested again because the title may have been destroyed during the waits. The sound has
    // played by then, with or without a title.
    if (!title) co_return;
    title->object().SetActive(true);
    // Zero-length tweens set the starting state, three times the size and transparent; the timed
    // ones then bring the title to normal size and full opacity together.
    engine::tweens::Scale(title->object(), 3.0f, 0.0f);
    engine::tweens::Scale(title->object(), 1.0f, 0.5f).SetEase(engine::Ease::OutCubic);
    engine::tweens::Fade(*title, 0.0f, 0.0f);
    engine::tweens::Fade(*title, 1.0f, 0.5f).SetEase(engine::Ease::OutCubic);
}

void LosePanel::Hide() {
    AdsUtility::SetBannerVisibility(world(), true);
    AdsUtility::SetMrecVisibility(world(), false);
    Panel::Hide();
}

void LosePanel::Retry() {
    // _left starts true and only Show(bool) clears it, so the controls do nothing before the first
    // such showing.
    if (_left || !isShown()) return;
    _left = true;
    if (auto* gm = Managers::GameControl::Instance(world())) gm->Retry();
    Hide();
    if (auto* p = InGamePanel::Instance(world())) p->Show();
    if (auto* p = HomePanel::Instance(world())) p->Show();
}

void LosePanel::Revive() {
    if (_left || !isShown()) return;
    engine::Ref<LosePanel> self(this);
    const int showing = _showing;
    // Asking for the ad does not set _left, so the player can still decline while it is pending;
    // that is why the callback repeats every check.
    AdsUtility::ShowRewardedAds(world(), "revive", [self, showing] {
        LosePanel* p = self.get();
        // A reward for a showing the player has already left (declined) revives nothing.
        if (!p || p->_left || p->_showing != showing || !p->isShown()) return;
        p->_left = true;
        if (auto* level = Managers::CurrentLevel::Instance(p->world())) level->StartRevive();
        p->Hide();
        if (auto* aim = AimController::Instance(p->world())) aim->active = true;
        // Show would remove the enemy icons, which only the start of play creates again.
        if (auto* inGame = InGamePanel::Instance(p->world())) inGame->object().SetActive(true);
    });
}

}  // namespace Panels
