// The kill-streak badge on the shipped in-game screen: streak counts, sounds and pictures for
// kills close together and far apart, on scaled time, and the badge's hide.
#include <gtest/gtest.h>

#include <cmath>

#include "PanelsFixture.h"
#include "ui/panels/InGamePanel.h"

using namespace panels_test;

namespace {

constexpr int kNone = -1;
constexpr int kLegendary = 4;

struct Kill {
    int framesBefore;   // since the previous kill (the first: since the screen started)
    int count;          // streak count after the kill
    const char* sound;  // effect played, nullptr for none
    int badge;          // comboSprites index, kLegendary, or kNone
};

struct Streak {
    const char* name;
    float timeScale;
    std::vector<Kill> kills;
};

// Frames that cover the badge's 0.1 s appearance at the given time scale.
int AppearFrames(float timeScale) { return static_cast<int>(std::ceil(0.1f / (kFrame * timeScale))) + 1; }

}  // namespace

TEST(Combo, StreakCountSoundAndBadgeFollowTheGapsBetweenKills) {
    const std::vector<Streak> streaks = {
        {"seven quick kills", 1.0f,
         {{2, 1, "FirstBlood", kNone},
          {30, 2, "DoubleKill", 0},
          {30, 3, "TripleKill", 1},
          {30, 4, "QuadraKill", 2},
          {30, 5, "PentaKill", 3},
          {30, 6, "LegendaryKill", kLegendary},
          {30, 7, "LegendaryKill", kLegendary}}},
        {"gap just under 2 s", 1.0f, {{2, 1, "FirstBlood", kNone}, {119, 2, "DoubleKill", 0}}},
        {"gap of exactly 2 s", 1.0f, {{2, 1, "FirstBlood", kNone}, {120, 2, "DoubleKill", 0}}},
        {"gap over 2 s breaks the streak, uncounted", 1.0f,
         {{2, 1, "FirstBlood", kNone},
          {121, 0, nullptr, kNone},
          {30, 1, nullptr, kNone},
          {30, 2, "DoubleKill", 0}}},
        {"gap over 2 s late in a streak", 1.0f,
         {{2, 1, "FirstBlood", kNone},
          {60, 2, "DoubleKill", 0},
          {60, 3, "TripleKill", 1},
          {180, 0, nullptr, kNone},
          {60, 1, nullptr, kNone},
          {60, 2, "DoubleKill", 0}}},
        {"slow motion stretches the window to 20 s", 0.1f,
         {{2, 1, "FirstBlood", kNone},
          {1190, 2, "DoubleKill", 0},
          {1200, 3, "TripleKill", 1},
          {1201, 0, nullptr, kNone}}},
    };

    for (const Streak& streak : streaks) {
        SCOPED_TRACE(streak.name);
        PanelsWorld pw;
        pw.w.time().timeScale = streak.timeScale;
        engine::Object* screen = pw.Place("UI/InGamePanel");
        ASSERT_NE(screen, nullptr);
        auto* panel = screen->GetComponent<Panels::InGamePanel>();
        ASSERT_NE(panel, nullptr);
        Ui::Combo* combo = panel->combo();
        ASSERT_NE(combo, nullptr);
        auto* image = combo->GetComponent<engine::Image>();
        panel->enemyStatus()->SetEnemyCount(8);

        int spent = 0;  // frames already run since the previous kill
        for (size_t k = 0; k < streak.kills.size(); ++k) {
            const Kill& kill = streak.kills[k];
            SCOPED_TRACE("kill " + std::to_string(k + 1));
            ASSERT_GE(kill.framesBefore, spent);
            pw.Frames(kill.framesBefore - spent);
            pw.TakeSounds();
            panel->UpdateEnemyStatus();

            EXPECT_EQ(combo->comboCount(), kill.count);
            std::vector<std::string> expected;
            if (kill.sound) expected.push_back(kill.sound);
            EXPECT_EQ(pw.TakeSounds(), expected);
            if (kill.badge == kLegendary) {
                EXPECT_EQ(image->sprite, combo->legendarySprite);
            } else if (kill.badge != kNone) {
                EXPECT_EQ(image->sprite, combo->comboSprites[kill.badge]);
            }

            spent = AppearFrames(streak.timeScale);
            pw.Frames(spent);
            if (kill.badge != kNone) {
                EXPECT_FLOAT_EQ(image->opacity(), 1.0f);
                EXPECT_EQ(combo->object().localScale(), engine::Vector3::one());
            } else {
                EXPECT_FLOAT_EQ(image->opacity(), 0.0f);
            }
        }
        EXPECT_EQ(panel->deadMarks(), static_cast<int>(streak.kills.size()));
    }
}

// A badge shown while the previous one is fading away must stay, for a full second.
TEST(Combo, ANewBadgeDuringTheHideFadeStaysVisible) {
    PanelsWorld pw;
    auto* panel = pw.Place("UI/InGamePanel")->GetComponent<Panels::InGamePanel>();
    Ui::Combo* combo = panel->combo();
    auto* image = combo->GetComponent<engine::Image>();
    pw.Frames(2);
    panel->UpdateEnemyStatus();
    pw.Frames(30);
    panel->UpdateEnemyStatus();  // double kill: shows, holds 1 s, then fades over 0.2 s
    pw.Frames(60 + 2);           // that fade has just begun
    EXPECT_GT(image->opacity(), 0.0f);
    EXPECT_LT(image->opacity(), 1.0f);
    panel->UpdateEnemyStatus();  // triple kill
    EXPECT_EQ(image->sprite, combo->comboSprites[1]);

    pw.Frames(30);
    EXPECT_FLOAT_EQ(image->opacity(), 1.0f);
    EXPECT_EQ(combo->object().localScale(), engine::Vector3::one());
    pw.Frames(60 + 14);  // 1 s hold and 0.2 s fade after the triple kill, and a frame
    EXPECT_FLOAT_EQ(image->opacity(), 0.0f);
    EXPECT_EQ(combo->object().localScale(), engine::Vector3::zero());
}

TEST(Combo, ANewBadgeDuringTheHoldRestartsIt) {
    PanelsWorld pw;
    auto* panel = pw.Place("UI/InGamePanel")->GetComponent<Panels::InGamePanel>();
    auto* image = panel->combo()->GetComponent<engine::Image>();
    pw.Frames(2);
    panel->UpdateEnemyStatus();
    pw.Frames(30);
    panel->UpdateEnemyStatus();  // double kill at T
    pw.Frames(45);
    panel->UpdateEnemyStatus();  // triple kill at T + 0.75 s
    pw.Frames(45);               // T + 1.5 s: the first hold would be fading by now
    EXPECT_FLOAT_EQ(image->opacity(), 1.0f);
    pw.Frames(35);  // well past T + 0.75 + 1.2 s
    EXPECT_FLOAT_EQ(image->opacity(), 0.0f);
}

// Show (after a level change or a retry) resets the streak: the next kill is a first kill again.
TEST(Combo, ShowResetsTheStreakAndTheFirstKillSound) {
    PanelsWorld pw;
    auto* panel = pw.Place("UI/InGamePanel")->GetComponent<Panels::InGamePanel>();
    Ui::Combo* combo = panel->combo();
    pw.Frames(2);
    panel->UpdateEnemyStatus();
    pw.Frames(10);
    panel->UpdateEnemyStatus();
    EXPECT_EQ(pw.TakeSounds(), (std::vector<std::string>{"FirstBlood", "DoubleKill"}));
    pw.Frames(10);

    panel->Show();
    EXPECT_EQ(combo->comboCount(), 0);
    EXPECT_EQ(combo->timer(), 0.0);
    pw.Frames(1);
    EXPECT_FLOAT_EQ(combo->GetComponent<engine::Image>()->opacity(), 0.0f);
    EXPECT_EQ(combo->object().localScale(), engine::Vector3::zero());
    pw.Frames(300);  // the timer does not run before the first kill
    panel->UpdateEnemyStatus();
    EXPECT_EQ(pw.TakeSounds(), (std::vector<std::string>{"FirstBlood"}));
    EXPECT_EQ(combo->comboCount(), 1);
}
