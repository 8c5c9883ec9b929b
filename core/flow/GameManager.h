// Runs the life cycle of a level: sets it up when "Main" starts and for every next level, starts
// play, decides win or loss after each death, opens the win and lose panels, and carries out
// retry and the move to the next level with the rate-us and interstitial gates in between.
//
// Rules callers rely on:
// - startLevel: play of the current level has begun (Play). finishLevel: the attempt is decided
//   (the first Win or Lose); a second Win or Lose of the same attempt does nothing.
// - Every delay here runs in scaled game time and is bound to the manager's object.
// - NextLevel goes on only from a won attempt, and once per win: a second call (two taps, a
//   late reward) does nothing, so the preloaded level is swapped in exactly once.
// - Instance is set at creation (a later manager replaces an earlier one) and cleared when the
//   manager is destroyed.
#pragma once

#include "core/GameControl.h"
#include "core/PublishedInstance.h"
#include "platform/scene.h"
#include "platform/tasks.h"
#include "ui/panels/LosePanel.h"
#include "ui/panels/RateUsPanel.h"
#include "ui/panels/TutorialPanel.h"
#include "ui/panels/WinPanel.h"
#include "ui/widgets/LevelTransfer.h"

namespace Managers {

class GameManager final : public engine::Component, public GameControl {
    ENGINE_COMPONENT(GameManager)
public:
    static GameManager* Instance(engine::World& world) { return PublishedInstance<GameManager>::Get(world); }
    static constexpr InstanceRule instanceRule = InstanceRule::LastWins;
    // Idle time of the level transfer at a level change.
    static constexpr float LevelTransferIdleTime = 0.6f;
    static constexpr float WinPanelDelay = 2.0f;
    static constexpr float LosePanelDelay = 0.2f;

    engine::Ref<Panels::TutorialPanel> tutorialPanel;
    engine::Ref<Panels::WinPanel> winPanel;
    engine::Ref<Panels::LosePanel> losePanel;
    engine::Ref<Panels::RateUsPanel> rateUs;
    engine::Ref<Ui::LevelTransfer> levelTransfer;

    bool startLevel = false;
    bool finishLevel = false;

    void Fields(engine::FieldVisitor& v) override {
        v.field("tutorialPanel", tutorialPanel);
        v.field("winPanel", winPanel);
        v.field("losePanel", losePanel);
        v.field("rateUs", rateUs);
        v.field("levelTransfer", levelTransfer);
    }
    void Validate(engine::Validation& out) const override;
    void Awake() override;
    void Start() override;

    // Sets up the current level: fresh (false) or by swapping in the preloaded one (true).
    // Ends once the hero is handed to the aim controller and the camera.
    engine::Task SetUpLevel(bool loadFromTemporary);
    // Loads (in a window) the pictures the level's play can show; SetUpLevel calls it once the
    // level is in place, before play begins.
    void PreparePlayPictures();
    void Play() override;
    // After each counted enemy death (the character manager).
    void CheckWinOrLose();
    void Win();
    void Lose();
    // startLevel, finishLevel false and no losses: at every level set-up and at a revive.
    void ResetFlags();
    // A revive: the flags as at a new attempt, then play goes on at once (no Play follows), so
    // the level counts as started again for what waits on it.
    void ResumeAfterRevive();
    // The lose panel's retry and decline: an interstitial first from minLevelShowAd on.
    void Retry() override;
    void DoRetry();
    // The way on after a win: rate-us, interstitial, then the level change.
    void NextLevel() override;
    void DoNextLevel();

    bool LevelStarted() const override { return startLevel; }
    bool LevelFinished() const override { return finishLevel; }

    int loseCount() const { return _loseCount; }
    bool won() const { return _won; }

private:
    engine::Task StartUp();
    void LoadNextLevelStep();

    int _loseCount = 0;
    bool _won = false;            // the attempt was decided by Win
    bool _goingOn = false;        // this win's way on has begun (the interstitial or the change)
};

}  // namespace Managers
