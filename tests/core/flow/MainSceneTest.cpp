// The shipped scene "Main": it loads without errors and its start-up sets up the current level.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "core/PlayerRecord.h"
#include "core/Util.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"

using flowtest::WorldTest;

using MainScene = WorldTest;

TEST_F(MainScene, StartsUpIntoTheOverriddenLevelWithItsManagersLinked) {
    GlobalVariable::Of(*world).GameData.CurrentLevelId = 1;
    // Level 1 goes into the store, which outlives the world, so the new world made next reads it
    // back as a later run would.
    ASSERT_TRUE(Utils::Util::SaveGameData(*world));
    MakeWorld();
    // The override is set before the data is loaded, so this also shows that loading the stored 1
    // does not undo it.
    PlayerRecord::Of(*world).PlayLevelThisRun(3);
    Utils::Util::LoadGameData(*world);

    // Capturing starts before the scene loads, so that errors logged during the load are caught
    // too.
    engine::LogCapture log;
    ASSERT_TRUE(world->scenes().LoadScene("Main"));
    for (auto& e : world->content().takeErrors()) ADD_FAILURE() << e.text();
    auto* game = Managers::GameManager::Instance(*world);
    auto* levels = Managers::LevelManager::Instance(*world);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(levels, nullptr);
    EXPECT_TRUE(game->winPanel && game->losePanel && game->rateUs && game->tutorialPanel && game->levelTransfer);
    ASSERT_TRUE(RunUntil([&] { return levels->levelLoaded; }, 30));
    EXPECT_EQ(levels->currentLevel->object().name(), "Level3");
    EXPECT_EQ(levels->currentEnemies.size(), 2u);
    ASSERT_TRUE(levels->currentHero);
    // The aim controller may pick up the hero some frames after the level is loaded, so the link
    // is waited for.
    ASSERT_TRUE(RunUntil([&] {
        AimController* aim = AimController::Instance(*world);
        return aim && aim->hero() == levels->currentHero.get();
    }, 5));
    ASSERT_EQ(levels->levelTexts.size(), 2u);
    for (auto& t : levels->levelTexts) {
        ASSERT_TRUE(t);
        EXPECT_EQ(t->text(), "关卡 3");
    }
    // A single line at error level fails the test, even when the level came up as expected.
    for (auto& l : log.lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    // Read from the store itself, because the game data in memory may hold the override.
    EXPECT_EQ(store->Load("gameData").value["CurrentLevelId"], 1) << "the override is not stored";
}

TEST_F(MainScene, ADeathUnderTheTutorialLeavesTheLoseScreenTakingTheTaps) {
    // A first session: Play shows the tutorial; the hero dies before it is closed.
    PlayerRecord::Of(*world).PlayLevelThisRun(2);
    ASSERT_TRUE(world->scenes().LoadScene("Main"));
    auto* game = Managers::GameManager::Instance(*world);
    auto* levels = Managers::LevelManager::Instance(*world);
    ASSERT_TRUE(game && levels);
    // The hero is part of the condition because the test kills him through this pointer.
    ASSERT_TRUE(RunUntil([&] { return levels->levelLoaded && levels->currentHero; }, 30));
    Frames(2);
    // A precondition: Play shows the tutorial only while this flag is unset.
    ASSERT_FALSE(GlobalVariable::Of(*world).GameData.CloseTutorial);
    game->Play();
    ASSERT_TRUE(game->tutorialPanel->isShown());
    RunFor(2);  // its close button is up
    // Dead is called directly, so no trap or shot is needed to bring about a death under the open
    // tutorial.
    levels->currentHero->Dead();
    EXPECT_FALSE(game->tutorialPanel->isShown()) << "the death closes the tutorial";
    EXPECT_FALSE(GlobalVariable::Of(*world).GameData.CloseTutorial) << "unread: the next Play shows it again";
    ASSERT_TRUE(RunUntil([&] { return game->losePanel->isShown(); }, 120));

    // Whatever shows the tutorial again, the panels the flow opens over play stay above it: a
    // tap on Retry reaches Retry.
    game->tutorialPanel->Show();
    // Gives the tutorial time to bring up its close button, so that it is fully in place when the
    // tap is tried.
    RunFor(2);
    engine::Object* retry = world->FindByPath("UI/LosePanel/RetryButton");
    ASSERT_NE(retry, nullptr);
    auto* rect = retry->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const engine::Rect r = rect->screenRect();
    // The tap is aimed at the button's centre. With x 100 and width 40, for example, that is x
    // 120.
    const std::vector<engine::UiHit> hits = engine::UiRaycast(*world, {r.x + r.width / 2, r.y + r.height / 2});
    ASSERT_FALSE(hits.empty());
    // The front hit is the one that takes the tap. A child of the button, such as its label,
    // counts as well.
    EXPECT_TRUE(hits.front().object == retry || hits.front().object->IsChildOf(retry)) << hits.front().object->path();
    // The same order holds for every panel the flow opens over play.
    engine::Object* ui = world->FindByPath("UI");
    ASSERT_NE(ui, nullptr);
    // Later children of UI lie above earlier ones, so a child's index stands for its height in the
    // stack. A panel that is not found gives -1 and fails the comparison below.
    auto index = [&](const char* name) {
        for (size_t i = 0; i < ui->childCount(); ++i)
            if (ui->child(i)->name() == name) return static_cast<int>(i);
        return -1;
    };
    for (const char* panel : {"WinPanel", "LosePanel", "RateUsPanel", "SkinAlertPanel", "LevelTransfer"}) {
        SCOPED_TRACE(panel);
        EXPECT_GT(index(panel), index("TutorialPanel"));
    }
}
