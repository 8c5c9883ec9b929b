// The level report plays the game itself: a level's make-up from its template, its solution's
// logged shots and deaths, and random shots from the start that add up and repeat with the seed.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/LevelReport.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

TEST(LevelReport, ReportsTheMakeUpSolutionAndRandomShotsOfALevel) {
    Options o;
    o.contentDir = TETHER_CONTENT_DIR;
    const LevelFacts f = ReportLevel(o, 1, 12);
    ASSERT_TRUE(f.loads);
    EXPECT_EQ(f.enemies, (std::map<std::string, int>{{"TutorialEnemy", 2}}));
    EXPECT_EQ(f.inactiveEnemies, 1);
    EXPECT_EQ(f.surfaces, (std::vector<std::string>{"Ground", "WallLeft", "WallRight", "Ceil"}));
    EXPECT_TRUE(f.hasSolution);
    EXPECT_TRUE(f.won);
    EXPECT_GT(f.secondsToWin, 0.5);
    const std::vector<Decision> designed = {
        Decision::Shot("Ground", PositionType::Above, PlaceType::Ground, "MoveFromGroundToGround"),
        Decision::Death("Enemy1", "hero", false), Decision::Death("Enemy2", "hero", false)};
    ASSERT_EQ(f.solutionDecisions.size(), designed.size());
    for (size_t i = 0; i < designed.size(); ++i)
        EXPECT_TRUE(f.solutionDecisions[i].SameAs(designed[i])) << ToString(f.solutionDecisions[i]);
    EXPECT_EQ(f.shots, 12);
    EXPECT_EQ(f.wins + f.kills + f.misses + f.heroKilled + f.nothing, 12);
    // In a closed room every direction meets a surface; and a shot along the floor kills.
    EXPECT_EQ(f.misses, 0);
    EXPECT_GT(f.wins + f.kills + f.nothing, 0);

    const LevelFacts again = ReportLevel(o, 1, 12);
    EXPECT_EQ(std::tie(again.wins, again.kills, again.misses, again.heroKilled, again.nothing),
              std::tie(f.wins, f.kills, f.misses, f.heroKilled, f.nothing))
        << "the same seed gives the same shots and the same outcomes";
    const std::string text = FormatLevelFacts(f);
    EXPECT_NE(text.find("enemies: TutorialEnemy 2 (and 1 left inactive)"), std::string::npos) << text;
    EXPECT_NE(text.find("12 random shots from the start: win "), std::string::npos) << text;
    EXPECT_NE(text.find("  solution: 1 shot, won "), std::string::npos) << text;
    EXPECT_NE(text.find("    Dead: Enemy2 by hero\n"), std::string::npos) << text;
}

TEST(LevelReport, ALevelThatDoesNotLoadIsSaidSoAndFailsTheReport) {
    testsupport::TempDir content;
    for (auto& entry : fs::directory_iterator(TETHER_CONTENT_DIR))
        if (entry.path().filename() != "Levels")
            fs::copy(entry.path(), content / entry.path().filename().string(), fs::copy_options::recursive);
    fs::create_directory(content / "Levels");
    testsupport::WriteFile(content / "Levels/Level1.json", "{}");
    Options o;
    o.contentDir = content.path().string();
    o.level = 1;
    const LevelFacts f = ReportLevel(o, 1, 5);
    EXPECT_FALSE(f.loads);
    EXPECT_NE(FormatLevelFacts(f).find("Level 1\n  does not load"), std::string::npos);
    EXPECT_EQ(RunLevelReport(o), 1);
}

TEST(LevelReport, TheSummaryPutsEveryLevelOnOneLine) {
    LevelFacts won, lost, broken;
    won.level = 1, won.loads = true, won.hasSolution = true, won.won = true, won.secondsToWin = 1.5;
    won.enemies = {{"TutorialEnemy", 2}, {"BatonEnemy", 1}};
    won.shots = 200, won.wins = 30, won.kills = 10, won.heroKilled = 4;
    lost.level = 2, lost.loads = true, lost.hasSolution = true;
    broken.level = 3;
    const std::string text = FormatSummary({won, lost, broken});
    EXPECT_NE(text.find("    1        3  won in 1.50 s"), std::string::npos) << text;
    EXPECT_NE(text.find("15% (30)"), std::string::npos) << text;
    EXPECT_NE(text.find("    2        0  does NOT win"), std::string::npos) << text;
    EXPECT_NE(text.find("    3        0  does not load"), std::string::npos) << text;
}
