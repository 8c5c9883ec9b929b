// Play from the home screen through the game manager: the in-game screen gets one status mark
// per enemy of the current level, and each kill reported to the character manager marks the
// next one.
#include <gtest/gtest.h>

#include "PanelsFixture.h"
#include "characters/Enemy.h"
#include "support/StandingEnemy.h"
#include "core/flow/CharacterManager.h"
#include "core/flow/GameManager.h"
#include "core/flow/LevelManager.h"
#include "ui/panels/HomePanel.h"
#include "ui/panels/InGamePanel.h"

using namespace panels_test;

namespace {

// The two screens and a level manager holding `enemies` enemies, as after a level's set-up.
// No frame has run, so the game manager has not set up a level of its own.
struct PlayWorld {
    explicit PlayWorld(int enemies) {
        GlobalVariable::Of(pw.w).GameData.CloseTutorial = true;
        inGame = pw.Place("UI/InGamePanel")->GetComponent<Panels::InGamePanel>();
        home = pw.Place("UI/HomePanel")->GetComponent<Panels::HomePanel>();
        levels = pw.w.CreateObject("LevelManager")->AddComponent<Managers::LevelManager>();
        for (int i = 0; i < enemies; ++i) {
            auto* enemy = pw.w.CreateObject("Enemy" + std::to_string(i))->AddComponent<testsupport::StandingEnemy>();
            levels->currentEnemies.emplace_back(enemy);
        }
        game = pw.w.CreateObject("GameManager")->AddComponent<Managers::GameManager>();
        characters = pw.w.CreateObject("CharacterManager")->AddComponent<Managers::CharacterManager>();
    }
    PanelsWorld pw;
    Panels::InGamePanel* inGame = nullptr;
    Panels::HomePanel* home = nullptr;
    Managers::LevelManager* levels = nullptr;
    Managers::GameManager* game = nullptr;
    Managers::CharacterManager* characters = nullptr;
};

}  // namespace

TEST(PlayFlow, PlayStartsTheLevelWithOneStatusMarkPerEnemy) {
    for (int enemies : {0, 1, 5}) {
        SCOPED_TRACE(std::to_string(enemies) + " enemies");
        PlayWorld pw(enemies);
        ASSERT_EQ(Managers::GameManager::Instance(pw.pw.w), pw.game);
        EXPECT_EQ(pw.inGame->enemyMarks(), 0);

        ASSERT_TRUE(engine::ClickByPath(pw.pw.w, pw.home->object().path() + "/PlayButton"));
        EXPECT_TRUE(pw.game->startLevel);
        EXPECT_EQ(pw.inGame->enemyMarks(), enemies);
        EXPECT_EQ(pw.inGame->deadMarks(), 0);

        // Each kill, as the character base reports it, marks the next icon.
        for (int k = 0; k < enemies; ++k) {
            pw.characters->OnKillCharacter(pw.levels->currentEnemies[k].get());
            EXPECT_EQ(pw.inGame->deadMarks(), k + 1);
            EXPECT_TRUE(pw.inGame->enemyStatus()->enemyCounts()[k]->isDead);
        }
        EXPECT_EQ(pw.inGame->enemyMarks(), enemies);
    }
}

TEST(PlayFlow, PlayBeforeTheTutorialWasClosedCreatesNoMarks) {
    PlayWorld pw(3);
    GlobalVariable::Of(pw.pw.w).GameData.CloseTutorial = false;
    ASSERT_TRUE(engine::ClickByPath(pw.pw.w, pw.home->object().path() + "/PlayButton"));
    EXPECT_FALSE(pw.game->startLevel);
    EXPECT_EQ(pw.inGame->enemyMarks(), 0);
}
