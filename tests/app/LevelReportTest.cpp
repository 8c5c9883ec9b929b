// The level report plays the game itself: a level's make-up from its template, its solution's
// logged shots and deaths, and random shots from the start that add up and repeat with the seed.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/LevelReport.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The shipped content but for the levels and their solutions, with `level1` as the one level.
void WithOnlyLevel1(const testsupport::TempDir& content, const std::string& level1) {
    for (auto& entry : fs::directory_iterator(TETHER_CONTENT_DIR))
        if (entry.path().filename() != "Levels" && entry.path().filename() != "solutions")
            fs::copy(entry.path(), content / entry.path().filename().string(), fs::copy_options::recursive);
    fs::create_directory(content / "Levels");
    testsupport::WriteFile(content / "Levels/Level1.json", level1);
}

}  // namespace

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
    // Straight at either enemy from the start, the hop along the floor goes through both.
    ASSERT_EQ(f.directShots.size(), 2u);
    EXPECT_EQ(f.directShots[0].enemy, "Enemy1");
    EXPECT_TRUE(f.directShots[0].wins && f.directShots[1].wins);
    EXPECT_TRUE(f.deadWithoutAShot.empty());
    EXPECT_TRUE(f.deadBeforeFirstShot.empty());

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

// A baton that walks into a saw whatever the hero does is the level's doing: no random shot counts
// it as a kill, and the report says it dies without any shot. The hero is shut in a cell of his
// own, so that no shot of his reaches anyone, the direct shots included.
TEST(LevelReport, AKillThatComesWithoutAnyShotIsNotTheShotsDoing) {
    testsupport::TempDir content;
    WithOnlyLevel1(content, R"({ "name": "Level1", "components": [{ "type": "Level" }],
      "children": [
        { "template": "Pieces/Ground", "position": [0, -0.25, 0], "scale": [5.2, 0.5, 2] },
        { "template": "Pieces/Wall", "name": "WallLeft", "position": [-2.4, 2.8, 0], "scale": [0.4, 6.6, 2] },
        { "template": "Pieces/Wall", "name": "WallRight", "position": [2.4, 2.8, 0], "scale": [0.4, 6.6, 2] },
        { "template": "Pieces/Ceil", "position": [0, 5.85, 0], "scale": [5.2, 0.5, 2] },
        { "template": "Pieces/Wall", "name": "CellWall", "position": [-1.0, 1.2, 0], "scale": [0.2, 2.4, 2] },
        { "template": "Pieces/Ceil", "name": "CellRoof", "position": [-1.6, 2.5, 0], "scale": [1.4, 0.2, 2] },
        { "template": "Blocks/Saw", "name": "Saw", "position": [1.2, 0.6, 0] },
        { "name": "DynamicObjects", "components": [{ "type": "DynamicObjects" }], "children": [
          { "template": "Characters/Hero", "name": "Hero", "position": [-1.7, 0, 0] },
          { "template": "Characters/TutorialEnemy", "name": "Enemy1", "position": [0, 3.5, 0] },
          { "template": "Characters/BatonEnemy", "name": "Baton1", "position": [0.4, 0, 0],
            "overrides": { "": { "BatonEnemy": { "movingPositions": [[1.2, 0, 0], [1.9, 0, 0]], "speed": 2 } } } }
        ] } ] })");
    Options o;
    o.contentDir = content.path().string();
    const LevelFacts f = ReportLevel(o, 1, 8, false);
    ASSERT_TRUE(f.loads);
    ASSERT_EQ(f.deadWithoutAShot.size(), 1u);
    EXPECT_TRUE(f.deadWithoutAShot[0].SameAs(Decision::Death("Baton1", "saw", false))) << ToString(f.deadWithoutAShot[0]);
    EXPECT_EQ(f.shots, 8);
    EXPECT_EQ(f.kills, 0) << "the baton dies in every run, by no shot's doing";
    EXPECT_EQ(f.wins, 0);
    ASSERT_EQ(f.directShots.size(), 2u);
    for (auto& d : f.directShots) EXPECT_FALSE(d.wins) << d.enemy;
    EXPECT_NE(FormatLevelFacts(f).find("without any shot: Baton1 by saw;"), std::string::npos) << FormatLevelFacts(f);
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
    // The camera's figures on the reference shape, and how many shapes show the room badly.
    ShapeFraming tall, narrow;
    tall.measured = narrow.measured = true;
    tall.heroShare = 0.126, tall.smallestEnemyShare = 0.071, tall.roomShare = 0.54, tall.roomWhole = true;
    narrow.roomWhole = true, narrow.overlaps = {"HomePanel/PlayButton"};
    won.framing = {tall, narrow};
    const std::string text = FormatSummary({won, lost, broken});
    EXPECT_NE(text.find("12.6%   7.1%  54.0%  1 of 2 shapes"), std::string::npos) << text;
    EXPECT_NE(text.find("    1        3      0  won in 1.50 s"), std::string::npos) << text;
    EXPECT_NE(text.find("15% (30)"), std::string::npos) << text;
    EXPECT_NE(text.find("    2        0      0  does NOT win"), std::string::npos) << text;
    EXPECT_NE(text.find("    3        0      0  does not load"), std::string::npos) << text;
}

// A hero placed on a low wall block, with another block above it on his side: every release up
// along his side starts no run, and the aim shows each of them as such before the release.
TEST(LevelReport, EveryReleaseFromTheStartThatStartsNoRunWasShownByTheAim) {
    testsupport::TempDir content;
    WithOnlyLevel1(content, R"({ "name": "Level1", "components": [{ "type": "Level" }],
      "children": [
        { "template": "Pieces/Ground", "position": [0, -0.25, 0], "scale": [5.2, 0.5, 2] },
        { "template": "Pieces/Wall", "name": "LowLeft", "position": [-2.4, 1.25, 0], "scale": [0.4, 2.5, 2] },
        { "template": "Pieces/Wall", "name": "HighLeft", "position": [-2.4, 4.3, 0], "scale": [0.4, 3.6, 2] },
        { "template": "Pieces/Wall", "name": "WallRight", "position": [2.4, 2.8, 0], "scale": [0.4, 6.6, 2] },
        { "template": "Pieces/Ceil", "position": [0, 5.85, 0], "scale": [5.2, 0.5, 2] },
        { "name": "DynamicObjects", "components": [{ "type": "DynamicObjects" }], "children": [
          { "template": "Characters/Hero", "name": "Hero", "position": [-1.98, 1.2, 0], "rotation": [0, -90, 0],
            "overrides": { "": { "Hero": { "placeType": "Wall", "flip": true } } } },
          { "template": "Characters/TutorialEnemy", "name": "Enemy1", "position": [1.2, 0, 0] }
        ] } ] })");
    Options o;
    o.contentDir = content.path().string();
    const LevelFacts f = ReportLevel(o, 1, 24, false);
    ASSERT_TRUE(f.loads);
    EXPECT_GT(f.noRunReleases, 0) << "the releases up his side meet the other block";
    EXPECT_LT(f.noRunReleases, f.shots);
    EXPECT_EQ(f.silentReleases, 0);
    EXPECT_NE(FormatLevelFacts(f).find(", each shown by the aim before it"), std::string::npos) << FormatLevelFacts(f);
}
