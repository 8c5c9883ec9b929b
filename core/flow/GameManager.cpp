/*
 * Drives a level from set-up to decision and on to the next attempt. Start runs StartUp, which
 * sets the level up; Play opens it, CheckWinOrLose compares the dead with the level's enemies, and
 * Win or Lose closes it and opens its panel after a delay. From there Retry repeats the level and
 * NextLevel swaps in the next one, each with a possible interstitial first. finishLevel, _won and
 * _goingOn guard this path against repeated calls. Win advances the saved level, so code that runs
 * after it reads the number of the level to come.
 */
#include "core/flow/GameManager.h"

#include <algorithm>

#include "characters/AimController.h"
#include "characters/Hero.h"
#include "core/BgManager.h"
#include "core/CameraManager.h"
#include "core/DecisionJournal.h"
#include "core/PlayerRecord.h"
#include "core/flow/CharacterManager.h"
#include "core/GlobalVariable.h"
#include "core/LevelCamera.h"
#include "core/flow/LevelManager.h"
#include "core/flow/LoadingManager.h"
#include "core/SoundManager.h"
#include "core/VfxManager.h"
#include "core/Util.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/world.h"
#include "services/AdsUtility.h"
#include "services/AnalyticsController.h"
#include "services/RemoteConfigController.h"
#include "ui/panels/HomePanel.h"
#include "ui/panels/InGamePanel.h"

namespace Managers {

using Utils::Util;

void GameManager::Awake() { PublishInstance<GameControl>(*this); }

void GameManager::Validate(engine::Validation& out) const {
    if (!winPanel) out.Error("winPanel", "must be set");
    if (!losePanel) out.Error("losePanel", "must be set");
    if (!tutorialPanel) out.Error("tutorialPanel", "must be set");
    if (!rateUs) out.Error("rateUs", "must be set");
    if (!levelTransfer) out.Error("levelTransfer", "must be set");
}

void GameManager::Start() { StartUp().Forget(world(), &object()); }

engine::Task GameManager::StartUp() {
    // The loading panel stays until the set-up ends; it is also hidden when the set-up stops early
    // for want of a level manager.
    co_await SetUpLevel(false);
    if (auto* loading = LoadingManager::Instance(world())) loading->ShowPanel(false);
    AdsUtility::SetBannerVisibility(world(), true);
}

engine::Task GameManager::SetUpLevel(bool loadFromTemporary) {
    if (auto* cm = CharacterManager::Instance(world())) cm->deadEnemiesCount = 0;
    if (auto* cam = CameraManager::Instance(world())) cam->enableSlowCamera = false;
    if (auto* bg = BgManager::Instance(world())) bg->SetBackground();
    auto* lm = LevelManager::Instance(world());
    if (!lm) {
        engine::Log::Error("GameManager.SetUpLevel: no level manager");
        co_return;
    }
    // The level manager can be destroyed during the wait below, so after it the code goes through
    // this handle and not through lm.
    engine::Ref<LevelManager> levels(lm);
    if (loadFromTemporary)
        lm->ConvertTemporaryLevelToCurrentLevel();
    else
        lm->SetUp(PlayerRecord::Of(world()).LevelToPlay());
    // A destroyed manager ends the wait too, as levelLoaded could then never be seen to turn true;
    // the next line tells the two cases apart.
    co_await engine::WaitUntil(world(), [levels] { return !levels || levels->levelLoaded; });
    if (!levels) co_return;
    PreparePlayPictures();
    Characters::Hero* hero = levels->currentHero.get();
    if (auto* aim = AimController::Instance(world())) aim->SetHero(hero);
    if (auto* cam = CameraManager::Instance(world())) {
        Level* level = levels->currentLevel.get();
        cam->FrameLevel(level ? level->object().GetComponent<LevelCamera>() : nullptr);
        if (hero) co_await cam->SetTarget(&hero->object());
    }
}

void GameManager::PreparePlayPictures() {
    // Before play begins, every picture play can show: the level's, the in-game panel's (its
    // streak banners), the aim's marks and the floating labels, so none is loaded, and the
    // process does not grow, in the middle of the level. (The panels that end the attempt load
    // theirs when they open, after it is decided: loading them here cost more than it saved.)
    engine::World& w = world();
    if (Level* level = LevelManager::Instance(w) ? LevelManager::Instance(w)->currentLevel.get() : nullptr)
        engine::PreparePictures(w, level->object());
    if (auto* p = Panels::InGamePanel::Instance(w)) engine::PreparePictures(w, p->object());
    if (auto* aim = AimController::Instance(w)) engine::PreparePictures(w, aim->object());
    if (auto* vfx = VfxManager::Instance(w); vfx && vfx->vfxData)
        if (engine::Object* label = w.content().Load(vfx->vfxData->floatingText)) engine::PreparePictures(w, *label);
}

void GameManager::Play() {
    // While the record does not have the tutorial closed, this call only shows it and leaves
    // startLevel alone; play begins with a later call, once CloseTutorial is set.
    if (!GlobalVariable::Of(world()).GameData.CloseTutorial) {
        if (tutorialPanel) tutorialPanel->Show();
        return;
    }
    if (auto* p = Panels::InGamePanel::Instance(world())) p->OnStartGame();
    if (auto* aim = AimController::Instance(world())) aim->ActiveAim();
    startLevel = true;
    if (GlobalVariable::Of(world()).IsFirstSession)
        AnalyticsController::Instance(world()).LogEvent(
            Util::GetLevelLogInfo("Start", PlayerRecord::Of(world()).LevelToPlay()));
}

void GameManager::CheckWinOrLose() {
    engine::Log::Info("CheckWinOrLose");
    auto* lm = LevelManager::Instance(world());
    if (!lm || !lm->currentLevel || !lm->currentHero) return;
    auto* cm = CharacterManager::Instance(world());
    const int d = cm ? cm->deadEnemiesCount : 0;
    const int n = static_cast<int>(lm->currentEnemies.size());
    // With 3 enemies, a count of 2 arms the slow camera for the last kill and 3 decides the level.
    // In a level with one enemy, the check after its death sees 1 of 1 and decides at once,
    // without arming. A count above the total does nothing.
    if (d < n) {
        if (d == n - 1)
            if (auto* cam = CameraManager::Instance(world())) cam->enableSlowCamera = true;
    } else if (d == n) {
        // When the hero is dead as well as the last enemy, the loss counts.
        if (lm->currentHero->isDead)
            Lose();
        else
            Win();
    }
}

void GameManager::Win() {
    if (finishLevel) return;
    finishLevel = true;
    _won = true;
    DecisionJournal::Of(world()).Record(world(), Decision::Win());
    if (auto* aim = AimController::Instance(world())) aim->DisableAim();
    // The won level shows a living hero: nothing still flying or burning kills him now.
    if (auto* lm = LevelManager::Instance(world()))
        if (Characters::Hero* hero = lm->currentHero.get(); hero && !hero->isDead) hero->SetSpared(true);
    // Advanced and saved at once (saturating at the highest level, never a wrapped number).
    const int wonLevel = PlayerRecord::Of(world()).LevelToPlay();
    // wonLevel is read before this call because LevelToPlay moves on with it: after winning level
    // 9 the event is still named Win_Level_009.
    PlayerRecord::Of(world()).AdvanceLevel();
    engine::Ref<GameManager> self(this);
    Util::ActionDelay(
        *this,
        [self] {
            if (!self) return;
            if (auto* sound = Manager::SoundManager::Instance(self->world())) sound->PlaySfx(Sfx::Win, 1.0f);
            if (auto* p = Panels::InGamePanel::Instance(self->world())) p->Hide();
            if (self->winPanel) self->winPanel->Show();
        },
        WinPanelDelay);
    if (GlobalVariable::Of(world()).IsFirstSession)
        AnalyticsController::Instance(world()).LogEvent(Util::GetLevelLogInfo("Win", wonLevel));
}

void GameManager::Lose() {
    if (finishLevel) return;
    finishLevel = true;
    ++_loseCount;
    DecisionJournal::Of(world()).Record(world(), Decision::Lose());
    if (auto* aim = AimController::Instance(world())) aim->DisableAim();
    // A death under the tutorial ends its showing: the lose screen must take the taps.
    if (tutorialPanel && tutorialPanel->isShown()) tutorialPanel->Dismiss();
    engine::Ref<GameManager> self(this);
    Util::ActionDelay(
        *this,
        [self] {
            if (!self) return;
            if (auto* p = Panels::InGamePanel::Instance(self->world())) p->Hide();
            // The count includes this loss, so the panel gets false at the first loss and true
            // from the second on, until ResetFlags sets the count back to 0.
            if (self->losePanel) self->losePanel->Show(self->_loseCount > 1);
        },
        LosePanelDelay);
    if (GlobalVariable::Of(world()).IsFirstSession)
        AnalyticsController::Instance(world()).LogEvent(
            Util::GetLevelLogInfo("Lose", PlayerRecord::Of(world()).LevelToPlay()));
}

void GameManager::ResumeAfterRevive() {
    // Must come first, as it clears startLevel. It also zeroes the loss count, so the next loss
    // counts as a first one; deadEnemiesCount is not touched here, so enemies killed before the
    // revive stay counted.
    ResetFlags();
    startLevel = true;
}

void GameManager::ResetFlags() {
    // A new attempt: the won level's protection is over.
    if (auto* lm = LevelManager::Instance(world()))
        if (Characters::Hero* hero = lm->currentHero.get()) hero->SetSpared(false);
    startLevel = false;
    finishLevel = false;
    _loseCount = 0;
    _won = false;
    _goingOn = false;
}

void GameManager::Retry() {
    const int level = PlayerRecord::Of(world()).LevelToPlay();
    // With minLevelShowAd at 5, levels 1 to 4 restart at once and level 5 is the first to ask for
    // an interstitial.
    if (level < RemoteConfigController::ValuesOf(world()).minLevelShowAd) {
        DoRetry();
        return;
    }
    engine::Ref<GameManager> self(this);
    AdsUtility::ShowInterstitialAds(world(), "retry", [self] {
        if (self) self->DoRetry();
    });
}

void GameManager::DoRetry() {
    // Unlike ResetFlags, these lines keep _loseCount, which Lose needs to tell a repeated loss
    // from a first one.
    startLevel = false;
    finishLevel = false;
    _won = false;
    _goingOn = false;
    if (auto* cm = CharacterManager::Instance(world())) cm->deadEnemiesCount = 0;
    if (auto* cam = CameraManager::Instance(world())) cam->enableSlowCamera = false;
    auto* lm = LevelManager::Instance(world());
    if (!lm) return;
    lm->Retry();
    // Read after LevelManager::Retry, which may have put a new hero in place of the old one.
    Characters::Hero* hero = lm->currentHero.get();
    if (auto* aim = AimController::Instance(world())) aim->SetHero(hero);
    if (auto* cam = CameraManager::Instance(world()); cam && hero)
        cam->SetTarget(&hero->object()).Forget(world(), &object());
}

void GameManager::NextLevel() {
    if (!finishLevel || !_won || _goingOn) {
        engine::Log::Warning("GameManager.NextLevel: no won level waiting to go on; ignored");
        return;
    }
    // Win has already advanced the record, so this is the level to come: after winning level 4,
    // the rate-us list and the interstitial limit are tested with 5.
    const int next = PlayerRecord::Of(world()).LevelToPlay();
    const auto& rateLevels = RemoteConfigController::ValuesOf(world()).showRateLevels;
    const bool rated = GlobalVariable::Of(world()).GameData.Rated;
    if (std::find(rateLevels.begin(), rateLevels.end(), next) != rateLevels.end() && !rated && rateUs && rateUs->allow) {
        rateUs->Show();
        // Returns with _goingOn still false, so the win is not used up: the next call finds allow
        // false, passes this gate and goes on.
        rateUs->allow = false;
        return;
    }
    // Set before the interstitial, so a second tap while it shows is ignored by the test at the
    // top.
    _goingOn = true;
    if (next < RemoteConfigController::ValuesOf(world()).minLevelShowAd) {
        DoNextLevel();
        return;
    }
    engine::Ref<GameManager> self(this);
    AdsUtility::ShowInterstitialAds(world(), "next_level", [self] {
        if (self) self->DoNextLevel();
    });
}

void GameManager::DoNextLevel() {
    engine::Ref<GameManager> self(this);
    auto step = [self] {
        if (self) self->LoadNextLevelStep();
    };
    if (levelTransfer)
        levelTransfer->Play(LevelTransferIdleTime, step);
    else
        step();  // without a transition the level still changes
}

void GameManager::LoadNextLevelStep() {
    // The last kill may have left the slow camera on.
    if (auto* cam = CameraManager::Instance(world())) cam->EnableMainCam();
    // Not awaited: the panels below are shown without waiting for the level to finish loading.
    SetUpLevel(true).Forget(world(), &object());
    if (auto* p = Panels::InGamePanel::Instance(world())) p->Show();
    if (auto* p = Panels::HomePanel::Instance(world())) p->Show();
    // Lets the rate-us panel show again after a later win.
    if (rateUs) rateUs->allow = true;
}

}  // namespace Managers
