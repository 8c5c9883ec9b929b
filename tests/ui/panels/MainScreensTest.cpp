// The shipped scene "Main": it opens on the home screen over level 1; Play starts the level with
// one status mark per enemy, and each enemy's death marks the row and feeds the streak badge.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Registration.h"
#include "characters/Enemy.h"
#include "core/flow/GameManager.h"
#include "core/GlobalVariable.h"
#include "core/flow/LevelManager.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/save_store.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "support/temp_dir.h"
#include "ui/panels/HomePanel.h"
#include "ui/panels/InGamePanel.h"

namespace {

// Loads the whole scene into a fresh world, waits for the level, presses Play and kills the
// enemies one after another, comparing the in-game panel's counts with the level manager's own
// list. The expected numbers are taken from that list, so the test holds for another number of
// enemies as long as there is one. Sounds are checked through the audio log.
constexpr float kFrame = 1.0f / 60.0f;

// Tests the condition before each frame, so one that already holds costs no frame, and once more
// after the last, so one that comes true on frame maxFrames still counts.
bool RunUntil(engine::World& w, const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) w.Frame(kFrame);
    return done();
}

bool Played(engine::World& w, const std::string& clip) {
    const auto& log = engine::Audio::Of(w).log();
    return std::any_of(log.begin(), log.end(), [&](const engine::AudioEvent& e) {
        return e.kind == engine::AudioEvent::OneShot && e.clip == clip;
    });
}

}  // namespace

TEST(MainScreens, OpensOnTheHomeScreenAndPlayMarksEachEnemyOfLevelOne) {
    testsupport::TempDir dir;
    {
        // The inner block ends the world before the temporary directory is removed, since the save
        // store works in it.
        engine::World w;
        // With this flag false, Play would neither start the level nor create marks.
        GlobalVariable::Of(w).GameData.CloseTutorial = true;
        RegisterAllComponents(w.content().registry());
        w.content().setRoot(TETHER_CONTENT_DIR);
        w.AddSystem<engine::SaveStore>(dir.path());
        engine::InstallUi(w);
        ASSERT_TRUE(w.scenes().LoadScene("Main"));
        auto* levels = Managers::LevelManager::Instance(w);
        auto* home = Panels::HomePanel::Instance(w);
        auto* inGame = Panels::InGamePanel::Instance(w);
        ASSERT_TRUE(levels && home && inGame);
        ASSERT_TRUE(RunUntil(w, [&] { return levels->levelLoaded; }, 60));
        w.Frame(kFrame);

        EXPECT_TRUE(home->object().activeInHierarchy());
        EXPECT_TRUE(inGame->object().activeInHierarchy());
        EXPECT_EQ(inGame->enemyMarks(), 0) << "no marks before Play";
        auto* label = home->object().Find("LevelLabel/Text")->GetComponent<engine::Text>();
        EXPECT_EQ(label->text(), "关卡 1");

        ASSERT_TRUE(engine::ClickByPath(w, home->object().path() + "/PlayButton"));
        EXPECT_TRUE(Managers::GameManager::Instance(w)->startLevel);
        const int enemies = static_cast<int>(levels->currentEnemies.size());
        // Without an enemy the loop below would check nothing.
        ASSERT_GT(enemies, 0);
        EXPECT_EQ(inGame->enemyMarks(), enemies);
        // 0.2 s is 12 frames; the 13th allows for rounding.
        RunUntil(w, [&] { return !home->object().activeSelf(); }, 13);
        EXPECT_FALSE(home->object().activeSelf()) << "the home screen leaves within 0.2 s";

        // Drops the sounds of loading and of Play, so those found below come from the deaths.
        engine::Audio::Of(w).clearLog();
        for (int k = 0; k < enemies; ++k) {
            levels->currentEnemies[k]->Dead();
            // Read before the frame runs, so the mark has to be set within Dead itself.
            EXPECT_EQ(inGame->deadMarks(), k + 1);
            w.Frame(kFrame);
        }
        EXPECT_TRUE(Played(w, "Audio/FirstBlood"));
        if (enemies >= 2) {
            EXPECT_TRUE(Played(w, "Audio/DoubleKill"));
        }
        // The deaths are one frame apart, which keeps them in one streak.
        EXPECT_EQ(inGame->combo()->comboCount(), enemies);
    }
}
