// The shipped scene "Main": it loads without errors and its start-up sets up the current level.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "core/PlayerRecord.h"
#include "core/Util.h"
#include "platform/log.h"
#include "platform/scene_manager.h"

using flowtest::WorldTest;

using MainScene = WorldTest;

TEST_F(MainScene, StartsUpIntoTheOverriddenLevelWithItsManagersLinked) {
    GlobalVariable::Of(*world).GameData.CurrentLevelId = 1;
    ASSERT_TRUE(Utils::Util::SaveGameData(*world));
    MakeWorld();
    PlayerRecord::Of(*world).PlayLevelThisRun(3);
    Utils::Util::LoadGameData(*world);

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
    ASSERT_TRUE(RunUntil([&] {
        AimController* aim = AimController::Instance(*world);
        return aim && aim->hero() == levels->currentHero.get();
    }, 5));
    ASSERT_EQ(levels->levelTexts.size(), 2u);
    for (auto& t : levels->levelTexts) {
        ASSERT_TRUE(t);
        EXPECT_EQ(t->text(), "关卡 3");
    }
    for (auto& l : log.lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    EXPECT_EQ(store->Load("gameData").value["CurrentLevelId"], 1) << "the override is not stored";
}
