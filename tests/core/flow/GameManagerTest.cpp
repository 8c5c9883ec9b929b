// The level life cycle by direct calls: start-up, play, win and loss after each death, the
// loss count and the revive offer, retry, revive, and the way on to the next level.
#include <gtest/gtest.h>

#include <filesystem>

#include "FlowFixture.h"
#include "characters/BombThrower.h"
#include "support/temp_dir.h"
#include "platform/log.h"
#include "support/decisions.h"

using flowtest::FlowTest;

// The tests go through StartGame, PlayLevel and then a win or a loss, in that order. An ASSERT in
// a helper leaves only that helper, as GoogleTest defines it, so the test that called it runs on
// after the failure.
class GameFlow : public FlowTest {
protected:
    void PlayLevel() {
        game->Play();
        ASSERT_TRUE(game->startLevel);
    }
    // Wins the current attempt and runs until the win panel has preloaded the next level.
    void WinAndWaitForPreload() {
        // Enemies() returns a vector of its own, so the loop doesn't depend on what a death does
        // to the level's list. The win is decided inside the last Dead() call, which is why it can
        // be checked before any frame has run.
        for (auto* e : Enemies()) e->Dead();
        ASSERT_TRUE(game->won());
        // The panel and the preloaded level are both awaited, as a test that goes on to the next
        // level needs both. 200 frames are about 3.3 s: the panel's 2 s and some time for loading.
        ASSERT_TRUE(RunUntil([&] { return win->isShown() && levels->temporaryLevelReady(); }, 200));
    }
    void LoseAndWaitForPanel() {
        Hero()->Dead();
        ASSERT_TRUE(RunUntil([&] { return lose->isShown(); }, 60));
    }
};

TEST_F(GameFlow, StartUpSetsUpTheSavedLevelAndHandsTheHeroOn) {
    // The level has to be set before StartGame, because the start-up chooses the level to load
    // from the record.
    GlobalVariable::Of(*world).GameData.CurrentLevelId = 2;
    StartGame();
    EXPECT_EQ(levels->currentLevel->id, 2);
    EXPECT_EQ(aim->hero(), Hero());
    EXPECT_FALSE(loading->loadingContainer->activeSelf()) << "the start-up ends by hiding the loading screen";
    EXPECT_FALSE(game->startLevel);
    EXPECT_FALSE(game->finishLevel);
    EXPECT_FALSE(aim->active) << "aiming waits for Play";
}

TEST_F(GameFlow, PlayWithTheTutorialOpenShowsItAndClosingItStartsTheLevel) {
    // The fixture's SetUp marks the tutorial as closed for the other tests, so this one opens it
    // again before the start-up.
    GlobalVariable::Of(*world).GameData.CloseTutorial = false;
    StartGame();
    game->Play();
    EXPECT_TRUE(tutorial->isShown());
    EXPECT_FALSE(game->startLevel);
    EXPECT_FALSE(aim->active);
    // Closing does everything in this one call, with no frame between: it hides the panel, starts
    // the level, switches aiming on and saves the flag.
    tutorial->Close();
    EXPECT_FALSE(tutorial->isShown());
    EXPECT_TRUE(game->startLevel);
    EXPECT_TRUE(aim->active);
    EXPECT_TRUE(store->Load("gameData").value["CloseTutorial"].get<bool>()) << "the flag is saved";
}

TEST_F(GameFlow, TheLastEnemyDeathWinsAndSavesTheNextLevelAtOnce) {
    StartGame();
    PlayLevel();
    auto enemies = Enemies();
    ASSERT_EQ(enemies.size(), 2u);
    engine::LogCapture log;
    testsupport::JournalSince journal(*world);
    // Level 1 has two enemies, so this death leaves one, which arms the slow camera without ending
    // the level.
    enemies[0]->Dead();
    EXPECT_TRUE(camera->enableSlowCamera) << "one enemy left arms the slow camera";
    EXPECT_FALSE(game->finishLevel);
    enemies[1]->Dead();
    EXPECT_TRUE(game->finishLevel);
    EXPECT_EQ(journal.Count(Decision::Kind::Win), 1);
    EXPECT_FALSE(aim->active);
    // The number moves from 1 to 2 at the win itself, not when the next level is loaded, so
    // progress is on disk while the win panel is still pending.
    EXPECT_EQ(GlobalVariable::Of(*world).GameData.CurrentLevelId, 2);
    EXPECT_EQ(StoredLevel(), 2) << "saved right away";
    EXPECT_EQ(log.count("CheckWinOrLose"), 2);

    // The two waits lie on either side of the 2 s delay: 114 frames are 1.9 s, and 12 more make
    // 2.1 s.
    RunFor(1.9f);
    EXPECT_FALSE(win->isShown()) << "the win panel waits 2 s of game time";
    RunFor(0.2f);
    EXPECT_TRUE(win->isShown());
    EXPECT_FALSE(inGame->isShown());
}

// Deaths in one step (an explosion): the first report decides, the second changes nothing.
TEST_F(GameFlow, TheHeroAndTheLastEnemyDyingTogetherAreDecidedByTheFirstReport) {
    struct Case {
        const char* name;
        bool heroFirst;
        bool won;
    };
    for (const Case& c : {Case{"hero first", true, false}, Case{"last enemy first", false, true}}) {
        SCOPED_TRACE(c.name);
        // The new world uses the same save folder, so the second case runs over whatever the first
        // one stored. The first case is the loss, which leaves the level at 1.
        MakeWorld();
        // The record belongs to the world, so the value set in SetUp went with the old one and has
        // to be set again.
        GlobalVariable::Of(*world).GameData.CloseTutorial = true;
        StartGame();
        PlayLevel();
        auto enemies = Enemies();
        enemies[0]->Dead();
        // The journal starts after the first enemy's death, so it covers just the two deaths that
        // compete for the decision.
        testsupport::JournalSince journal(*world);
        if (c.heroFirst) Hero()->Dead();
        enemies[1]->Dead();
        if (!c.heroFirst) Hero()->Dead();
        EXPECT_EQ(game->won(), c.won);
        EXPECT_EQ(journal.Count(Decision::Kind::Win), c.won ? 1 : 0);
        EXPECT_EQ(journal.Count(Decision::Kind::Lose), c.won ? 0 : 1);
        EXPECT_EQ(GlobalVariable::Of(*world).GameData.CurrentLevelId, c.won ? 2 : 1);
        EXPECT_EQ(game->loseCount(), c.won ? 0 : 1);
        // Long enough for either panel, 0.2 s for a loss and 2 s for a win, so a wrongly decided
        // attempt would show the wrong one by now.
        RunFor(2.2f);
        EXPECT_EQ(win->isShown(), c.won);
        EXPECT_EQ(lose->isShown(), !c.won);
    }
}

TEST_F(GameFlow, TheHeroDeathLosesAndTheLosePanelComesAfterAFifthOfASecond) {
    StartGame();
    PlayLevel();
    engine::LogCapture log;
    testsupport::JournalSince journal(*world);
    Hero()->Dead();
    EXPECT_TRUE(log.contains("Kill Hero"));
    EXPECT_EQ(journal.Count(Decision::Kind::Lose), 1);
    EXPECT_TRUE(game->finishLevel);
    EXPECT_FALSE(aim->active);
    // 9 frames (0.15 s) stay below the delay of 0.2 s, and the 6 after them bring the total to
    // 0.25 s.
    RunFor(0.15f);
    EXPECT_FALSE(lose->isShown());
    RunFor(0.1f);
    EXPECT_TRUE(lose->isShown());
    EXPECT_FALSE(inGame->isShown());
    // An enemy killed after the loss decides nothing more.
    for (auto* e : Enemies()) e->Dead();
    EXPECT_FALSE(game->won());
    EXPECT_EQ(GlobalVariable::Of(*world).GameData.CurrentLevelId, 1);
}

// First loss: retry only. Retry and lose again: revive. A revive starts the offer over, and so
// does a new level.
TEST_F(GameFlow, TheLossCountDecidesTheReviveOffer) {
    StartGame();
    PlayLevel();
    LoseAndWaitForPanel();
    EXPECT_FALSE(lose->revive());

    lose->Retry();
    EXPECT_TRUE(home->isShown());
    // A living hero is the sign that the retry has put in a fresh attempt: the old hero stays dead
    // until then.
    ASSERT_TRUE(RunUntil([&] { return !Hero()->isDead; }, 5)) << "the retry runs after the interstitial";
    EXPECT_EQ(game->loseCount(), 1) << "a retry keeps the loss count";
    PlayLevel();
    LoseAndWaitForPanel();
    EXPECT_TRUE(lose->revive());
    EXPECT_EQ(game->loseCount(), 2);

    lose->Hide();
    levels->Revive().Forget(*world, &levels->object());
    // No frame has run since the call, so the revive has to clear the loss count and the finish
    // flag before its first wait.
    EXPECT_EQ(game->loseCount(), 0);
    EXPECT_FALSE(game->finishLevel);
    aim->active = true;  // the lose panel resumes aiming without Play
    LoseAndWaitForPanel();
    EXPECT_FALSE(lose->revive()) << "after a revive the next loss offers retry only";

    // A new level starts at no losses.
    lose->Retry();
    ASSERT_TRUE(RunUntil([&] { return !Hero()->isDead; }, 5));
    PlayLevel();
    LoseAndWaitForPanel();
    // The loss after the revive counted as 1 and the retry kept it, so this loss is the second and
    // the offer returns.
    EXPECT_TRUE(lose->revive());
    lose->Hide();
    levels->Revive().Forget(*world, &levels->object());
    PlayLevel();
    WinAndWaitForPreload();
    // Hiding the win panel is what sets off the way on to the next level.
    win->Hide();
    // The reference is tested before its id is read, as it may be empty during the change, and
    // levelLoaded is awaited because being the current level doesn't yet mean being set up.
    ASSERT_TRUE(RunUntil([&] { return levels->currentLevel && levels->currentLevel->id == 2 && levels->levelLoaded; }, 200));
    EXPECT_EQ(game->loseCount(), 0);
    PlayLevel();
    LoseAndWaitForPanel();
    EXPECT_FALSE(lose->revive());
}

TEST_F(GameFlow, RetryReplacesTheAttemptAndTheEnemiesComeBack) {
    GlobalVariable::Of(*world).GameData.CurrentLevelId = 2;
    StartGame();
    PlayLevel();
    auto enemies = Enemies();
    // Level 2 has three enemies, so two deaths leave one and arm the slow camera. That gives the
    // retry a flag and a count of 2 to clear.
    enemies[0]->Dead();
    enemies[1]->Dead();
    EXPECT_TRUE(camera->enableSlowCamera);
    // The prop hangs below the attempt's dynamic objects and so must go with them. A Ref turns
    // false once its object is destroyed, which lets the test ask about the prop and the old hero
    // afterwards; a raw pointer couldn't tell.
    engine::Ref<engine::Object> prop(world->CreateObject("DroppedBaton", &levels->currentDynamicObjects->object()));
    engine::Ref<Characters::Hero> oldHero(Hero());
    LoseAndWaitForPanel();

    lose->Retry();
    ASSERT_TRUE(RunUntil([&] { return !oldHero; }, 5));
    EXPECT_FALSE(prop);
    EXPECT_FALSE(game->startLevel);
    EXPECT_FALSE(game->finishLevel);
    EXPECT_FALSE(camera->enableSlowCamera);
    EXPECT_EQ(chars->deadEnemiesCount, 0);
    ASSERT_EQ(Enemies().size(), 3u);
    for (auto* e : Enemies()) EXPECT_FALSE(e->isDead);
    EXPECT_EQ(aim->hero(), Hero());
    // The fresh attempt is won by killing all three again.
    PlayLevel();
    // The win needs the count to have restarted at 0: three deaths on top of the earlier two
    // wouldn't match the number of enemies.
    for (auto* e : Enemies()) e->Dead();
    EXPECT_TRUE(game->won());
    EXPECT_EQ(GlobalVariable::Of(*world).GameData.CurrentLevelId, 3);
}

TEST_F(GameFlow, AfterAReviveTheDeadEnemiesStayCountedAndTheRestStillWins) {
    StartGame();
    PlayLevel();
    auto enemies = Enemies();
    enemies[0]->Dead();
    LoseAndWaitForPanel();
    lose->Hide();
    levels->Revive().Forget(*world, &levels->object());
    Frames(2);
    EXPECT_EQ(aim->hero(), Hero());
    EXPECT_FALSE(Hero()->isDead);
    EXPECT_TRUE(enemies[0]->isDead);
    EXPECT_EQ(chars->deadEnemiesCount, 1);
    // No Play follows a revive, yet play goes on: what waits on the level's start (the
    // watchers, the brute's and the saw's reach) acts again.
    EXPECT_TRUE(game->startLevel);
    EXPECT_FALSE(game->finishLevel);
    // The revive keeps the enemies and the count of 1, so this single death makes 2 of 2 and wins.
    enemies[1]->Dead();
    EXPECT_TRUE(game->won());
    EXPECT_EQ(GlobalVariable::Of(*world).GameData.CurrentLevelId, 2);
}

TEST_F(GameFlow, AfterAReviveTheBombThrowerWatchesTheNewHero) {
    // A level of its own: the hero in a bomb thrower's sight across an open floor.
    testsupport::TempDir content;
    // The shipped content is copied without its levels, so that the Level1.json written below is
    // the only level and can still use the shipped templates.
    for (auto& entry : std::filesystem::directory_iterator(TETHER_CONTENT_DIR))
        if (entry.path().filename() != "Levels")
            std::filesystem::copy(entry.path(), content / entry.path().filename().string(),
                                  std::filesystem::copy_options::recursive);
    std::filesystem::create_directory(content / "Levels");
    testsupport::WriteFile(content / "Levels/Level1.json", R"({ "name": "Level1", "components": [{ "type": "Level" }],
      "children": [
        { "template": "Pieces/Ground", "position": [0, -0.25, 0], "scale": [5.2, 0.5, 2] },
        { "template": "Pieces/Wall", "name": "WallLeft", "position": [-2.4, 2.8, 0], "scale": [0.4, 6.6, 2] },
        { "template": "Pieces/Wall", "name": "WallRight", "position": [2.4, 2.8, 0], "scale": [0.4, 6.6, 2] },
        { "template": "Pieces/Ceil", "position": [0, 5.85, 0], "scale": [5.2, 0.5, 2] },
        { "name": "DynamicObjects", "components": [{ "type": "DynamicObjects" }], "children": [
          { "template": "Characters/Hero", "name": "Hero", "position": [-1.5, 0, 0] },
          { "template": "Characters/BombEnemy", "name": "Bomber", "position": [1.5, 0, 0] }
        ] } ] })");
    // The root is changed before StartGame, since the level is loaded during the start-up.
    world->content().setRoot(content.path().string());
    StartGame();
    PlayLevel();
    // Enemies() gives base pointers, and watching() belongs to the bomb thrower, hence the cast.
    // at(0) throws when the level has no enemy, where an index would be undefined behaviour.
    auto* thrower = dynamic_cast<Characters::BombThrower*>(Enemies().at(0));
    ASSERT_NE(thrower, nullptr);
    RunFor(1.5f);
    ASSERT_TRUE(thrower->watching());
    Hero()->Dead();
    RunFor(5);  // its watch ends at its first pass after the death
    // The watch must be seen to have ended first; otherwise the check after the revive would pass
    // on the old watch.
    ASSERT_FALSE(thrower->watching());
    lose->Hide();
    levels->Revive().Forget(*world, &levels->object());
    Frames(2);
    EXPECT_TRUE(thrower->watching()) << "it watches the new hero, as at the level's start";
    EXPECT_FALSE(thrower->isDead);
}

TEST_F(GameFlow, TheWayOnSwapsInThePreloadedLevelBehindTheTransition) {
    StartGame();
    PlayLevel();
    engine::Ref<Managers::Level> first = levels->currentLevel;
    WinAndWaitForPreload();
    // The address is kept to show later that the swap takes over this very object and doesn't load
    // the level a second time.
    Managers::Level* next = levels->temporaryLevel();
    win->EarnDefaultCoins();
    win->EarnDefaultCoins();  // a second tap on the closing panel
    // The record starts at 1000 coins and the reward is 50, so the second tap has paid nothing.
    EXPECT_EQ(GlobalVariable::Of(*world).GameData.Coins, 1050);
    EXPECT_EQ(store->Load("gameData").value["Coins"], 1050);
    ASSERT_TRUE(RunUntil([&] { return transfer->object().activeSelf(); }, 2)) << "once the interstitial closes";
    // 0.85 s are 51 frames and the screen is covered at 0.9 s, which is frame 54, so the 6 frames
    // allowed next are enough for the swap to happen.
    RunFor(0.85f);
    EXPECT_EQ(levels->currentLevel, first) << "the swap waits until the screen is covered (0.9 s)";
    ASSERT_TRUE(RunUntil([&] { return levels->currentLevel.get() == next; }, 6));
    EXPECT_TRUE(levels->levelLoaded);
    EXPECT_TRUE(home->isShown());
    EXPECT_TRUE(inGame->isShown());
    // The old level is gone after one more frame, and the reference to it then reads as empty.
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(game->finishLevel);
    // The new hero reaches the aim controller a few frames after the swap, so play may start only
    // once this holds.
    ASSERT_TRUE(RunUntil([&] { return aim->hero() == Hero(); }, 5));
    EXPECT_TRUE(RunUntil([&] { return !transfer->object().activeSelf(); }, 60));
    PlayLevel();
    EXPECT_EQ(Enemies().size(), 3u);
}

// Two taps, or a reward that arrives after the panel closed: the way on runs once.
TEST_F(GameFlow, ASecondNextLevelDoesNotDestroyTheNewLevel) {
    StartGame();
    PlayLevel();
    WinAndWaitForPreload();
    Managers::Level* next = levels->temporaryLevel();
    engine::LogCapture log;
    // The first two calls come with no frame between them, while the way on is still under way;
    // the third comes when it is complete. Both kinds of repeat have to be ignored.
    game->NextLevel();
    game->NextLevel();
    ASSERT_TRUE(RunUntil([&] { return levels->currentLevel.get() == next && levels->levelLoaded; }, 200));
    game->NextLevel();  // late, after the swap
    RunFor(2.0f);
    engine::Ref<Managers::Level> nextRef(next);
    ASSERT_TRUE(nextRef);
    EXPECT_EQ(levels->currentLevel, nextRef);
    EXPECT_TRUE(next->object().activeInHierarchy());
    EXPECT_EQ(Enemies().size(), 3u);
    EXPECT_TRUE(Hero() && !Hero()->isDead);
    EXPECT_EQ(aim->hero(), Hero());
    // One request in the log shows that the repeated calls stopped before the advertisement step,
    // not just before the swap.
    EXPECT_EQ(log.count("AdsUtility.ShowInterstitialAds: next_level: no ad service, going on"), 1);
    // Still 2: the win advances the number, and going on to the next level doesn't add to it.
    EXPECT_EQ(GlobalVariable::Of(*world).GameData.CurrentLevelId, 2);
}

TEST_F(GameFlow, TheRateUsPanelComesOncePerLevelChangeAtTheRemoteLevels) {
    // This call fills the list of levels from the text, and the assertion after it makes sure that
    // level 2 is in it before the test relies on that.
    RemoteConfigController::GetShowRateLevels(RemoteConfigController::ValuesOf(*world));  // the compiled "2|18|28"
    ASSERT_EQ(RemoteConfigController::ValuesOf(*world).showRateLevels, (std::vector<int>{2, 18, 28}));
    // The way on leads to level 2, which is below 5, so no request for an interstitial may appear
    // in the log.
    RemoteConfigController::ValuesOf(*world).minLevelShowAd = 5;  // below it the way on asks for no interstitial
    StartGame();
    PlayLevel();
    WinAndWaitForPreload();
    engine::LogCapture log;
    win->Hide();
    EXPECT_TRUE(rateUs->isShown()) << "winning level 1 leads to level 2, a rate-us level";
    // Showing the panel clears this flag and the level change sets it again, which limits the
    // panel to once per change.
    EXPECT_FALSE(rateUs->allow);
    EXPECT_FALSE(transfer->object().activeSelf()) << "the way on waits for the rate-us panel";
    rateUs->Close();
    EXPECT_TRUE(transfer->object().activeSelf());
    EXPECT_EQ(log.count("AdsUtility.ShowInterstitialAds: next_level: no ad service, going on"), 0);
    ASSERT_TRUE(RunUntil([&] { return levels->currentLevel && levels->currentLevel->id == 2 && levels->levelLoaded; }, 200));
    EXPECT_TRUE(rateUs->allow) << "allowed again at the level change";

    // Level 2 won leads to 3: no rate-us; once rated, never again.
    GlobalVariable::Of(*world).GameData.Rated = true;
    // Level 3 is put on the list on purpose: the Rated flag is then the only thing that keeps the
    // panel away.
    RemoteConfigController::ValuesOf(*world).showRateLevels = {3};
    ASSERT_TRUE(RunUntil([&] { return aim->hero() == Hero(); }, 5));
    PlayLevel();
    WinAndWaitForPreload();
    win->Hide();
    EXPECT_FALSE(rateUs->isShown());
    EXPECT_TRUE(transfer->object().activeSelf());
}

// In the first session the level events name the level played: a win has already advanced the
// number, so the win event names the level just won.
TEST_F(GameFlow, FirstSessionLevelEventsNameTheLevelPlayed) {
    GlobalVariable::Of(*world).GameData.CurrentLevelId = 3;
    GlobalVariable::Of(*world).IsFirstSession = true;
    StartGame();
    engine::LogCapture log;
    PlayLevel();
    EXPECT_TRUE(log.contains("Start_Level_003"));
    // The record already says 4 when the event is sent, so the name must come from the level that
    // was played, 3.
    for (auto* e : Enemies()) e->Dead();
    EXPECT_TRUE(log.contains("Win_Level_003"));
    EXPECT_EQ(GlobalVariable::Of(*world).GameData.CurrentLevelId, 4);

    GlobalVariable::Of(*world).IsFirstSession = false;
    log.clear();
    // The loaded level is played again with its enemies still dead. Clearing the flags is enough
    // to start it, and the living hero's death then gives a loss.
    game->ResetFlags();
    PlayLevel();
    Hero()->Dead();
    EXPECT_EQ(game->loseCount(), 1);
    // The record says 4 by now, so an event of this attempt would carry 004.
    EXPECT_FALSE(log.contains("Start_Level_004"));
    EXPECT_FALSE(log.contains("Lose_Level_004")) << "later sessions send no level events";
}

TEST_F(GameFlow, WhenTheManagersGoTheirInstancesClearAndPendingPanelsNeverOpen) {
    StartGame();
    PlayLevel();
    for (auto* e : Enemies()) e->Dead();
    // The panel lies below "UI" and not below the managers, so it outlives them. The reference
    // confirms that before the panel is asked whether it is shown.
    engine::Ref<Panels::WinPanel> panel(win);
    // The game manager sits on the "Managers" object, so this destroys the components beside it
    // and the child object with the level manager as well.
    world->Destroy(&game->object());
    Frames(1);
    EXPECT_EQ(Managers::GameManager::Instance(*world), nullptr);
    EXPECT_EQ(Managers::CharacterManager::Instance(*world), nullptr) << "it shared the object";
    EXPECT_EQ(Managers::LevelManager::Instance(*world), nullptr) << "its object lay below";
    // 2.5 s go past the 2 s after which the win panel would have opened.
    RunFor(2.5f);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isShown()) << "the delayed win panel went with its manager";
}
