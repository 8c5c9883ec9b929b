/*
 * Draws a locked skin to offer, stages its entrance and hands it over for a rewarded ad.
 * CheckToShow has to succeed before Show, since it stores the drawn position in _skinIndex, which
 * Show, Claim and Hide then read. Hide is the common exit for closing and claiming: it remembers
 * the offer in _prevSkinIndex and moves on to the next level. _showing and _goneOn let a late
 * reward be told from one for the current showing.
 */
#include "ui/panels/SkinAlertPanel.h"

#include <algorithm>

#include "core/CharacterRegistry.h"
#include "core/PlayerRecord.h"
#include "core/Constants.h"
#include "core/GameControl.h"
#include "core/GlobalVariable.h"
#include "core/Util.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "services/AdsUtility.h"

namespace Panels {

namespace {

// Also the title's wait, so the title starts as the picture's pop ends.
constexpr float kPopTime = 0.3f;
constexpr float kCloseTextDelay = 2.0f;

// The position in the offer list doubles as the index into skinImages; -1 marks a skin that is not
// offered. In a list of 4, 7, 9, id 7 gives 1.
int OfferPosition(int id) {
    const auto& ids = Constants::ShowSkinAlertSkinIds;
    auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

}  // namespace

void SkinAlertPanel::Validate(engine::Validation& v) const {
    if (!claimButton) v.Error("claimButton", "must name a Button");
    if (skinImages.size() != Constants::ShowSkinAlertSkinIds.size())
        v.Error("skinImages", "needs one picture per offer skin (" +
                                  std::to_string(Constants::ShowSkinAlertSkinIds.size()) + ")");
    if (!titleImage) v.Error("titleImage", "must name the title image");
}

void SkinAlertPanel::UiActions(engine::UiActionTable& table) {
    Panel::UiActions(table);
    table.Add("Claim", [this] { Claim(); });
}

void SkinAlertPanel::Awake() {
    engine::Ref<SkinAlertPanel> self(this);
    if (claimButton) claimButton->onClick.AddListener([self] {
            if (self) self->Claim();
        });
}

bool SkinAlertPanel::CheckToShow() {
    const auto& levels = Constants::ShowSkinAlertLevels;
    const int current = PlayerRecord::Of(world()).LevelToPlay();
    if (std::find(levels.begin(), levels.end(), current) == levels.end()) return false;
    auto* skins = Managers::CharacterRegistry::Instance(world());
    if (!skins) return false;
    const int prevId = Constants::ShowSkinAlertSkinIds[static_cast<size_t>(_prevSkinIndex)];
    std::vector<int> candidates;
    for (const HeroSkin& skin : skins->GetHeroLockedSkins())
        if (skin.id != prevId && OfferPosition(skin.id) >= 0) candidates.push_back(skin.id);
    // Also the case when the only locked offer skin is the one left out as the previous offer;
    // _skinIndex then keeps its value.
    if (candidates.empty()) return false;
    // From the run's random source, so that a seeded run offers the same skins.
    const int pick = Utils::Util::RandomRange(world(), 0, static_cast<int>(candidates.size()));
    // The index needs an upper bound that RandomRange leaves out: 3 candidates give 0 to 2. The
    // drawn id is turned back into a list position.
    _skinIndex = OfferPosition(candidates[static_cast<size_t>(pick)]);
    engine::Log::Info("SetSkinAlert " + std::to_string(_skinIndex));
    return true;
}

void SkinAlertPanel::Show() {
    ++_showing;
    _goneOn = false;
    SetSkinAlert();
    ShowTitleAnim().Forget(world(), &object());
    if (closeText) {
        engine::tweens::Fade(*closeText, 0.0f, 0.0f);
        // The delayed action holds its own Ref and tests it, since the text may be gone 2 s later.
        engine::Ref<engine::Text> text = closeText;
        Utils::Util::ActionDelay(
            *this,
            [text] {
                if (text) engine::tweens::Fade(*text, 1.0f, kPopTime);
            },
            kCloseTextDelay);
    }
    PlayBlinkAnim();
    Panel::Show();
}

void SkinAlertPanel::SetSkinAlert() {
    for (size_t i = 0; i < skinImages.size(); ++i)
        if (skinImages[i]) skinImages[i]->SetActive(static_cast<int>(i) == _skinIndex);
    // An index outside the list has left all pictures off, so there is nothing to pop.
    if (_skinIndex < 0 || static_cast<size_t>(_skinIndex) >= skinImages.size()) return;
    if (engine::Object* picture = skinImages[static_cast<size_t>(_skinIndex)].get()) {
        engine::tweens::Scale(*picture, 0.0f, 0.0f);
        engine::tweens::Scale(*picture, 1.0f, kPopTime).SetEase(engine::Ease::InOutBack);
    }
}

engine::Task SkinAlertPanel::ShowTitleAnim() {
    if (!titleImage) co_return;
    engine::Ref<engine::Image> title = titleImage;
    title->object().SetActive(false);
    co_await engine::Delay(world(), kPopTime);
    // Checked again because the title may have gone during the wait.
    if (!title) co_return;
    title->object().SetActive(true);
    engine::tweens::Scale(title->object(), 3.0f, 0.0f);
    engine::tweens::Scale(title->object(), 1.0f, kPopTime).SetEase(engine::Ease::InOutBack);
    engine::tweens::Fade(*title, 0.0f, 0.0f);
    engine::tweens::Fade(*title, 1.0f, kPopTime).SetEase(engine::Ease::InOutBack);
}

void SkinAlertPanel::PlayBlinkAnim() {
    // Each object comes back after its own random wait of up to 1 s, so they light up out of step.
    for (auto& o : blinkObjects) {
        if (!o) continue;
        o->SetActive(false);
        engine::Ref<engine::Object> target = o;
        Utils::Util::ActionDelay(
            *this,
            [target] {
                if (target) target->SetActive(true);
            },
            Utils::Util::RandomRange(world(), 0.0f, 1.0f));
    }
}

void SkinAlertPanel::Hide() {
    _prevSkinIndex = _skinIndex;
    // Worked out before _goneOn is set and before the base Hide turns isShown false. Setting
    // _goneOn ahead of NextLevel means that a Hide called from inside it does not advance a second
    // time.
    const bool goOn = !_goneOn && isShown();
    _goneOn = true;
    if (goOn)
        if (auto* gm = Managers::GameControl::Instance(world())) gm->NextLevel();
    Panel::Hide();
}

void SkinAlertPanel::Claim() {
    engine::Ref<SkinAlertPanel> self(this);
    const int showing = _showing;
    AdsUtility::ShowRewardedAds(world(), "skin_alert", [self, showing] {
        SkinAlertPanel* p = self.get();
        // A reward for a showing that has already gone on grants nothing.
        if (!p || p->_goneOn || p->_showing != showing) return;
        const int id = Constants::ShowSkinAlertSkinIds[static_cast<size_t>(p->_skinIndex)];
        // Unlock and selection come before Hide, because Hide starts the move to the next level.
        if (auto* skins = Managers::CharacterRegistry::Instance(p->world())) skins->UnlockHeroSkin(id);
        PlayerRecord::Of(p->world()).SelectSkin(id);
        p->Hide();
    });
}

}  // namespace Panels
