// Every shipped level is won by its shipped solution, played through the game program exactly as
// `tether --headless --level N --script content/solutions/LevelN.json` plays it, and in a window
// under Xvfb on another screen shape; each shot does what the level was designed around, as the
// game's own log of shots and deaths says.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <sys/wait.h>

#include "app/LevelReport.h"
#include "support/temp_dir.h"
#include "support/tether_program.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ProgramRun;

ProgramRun Tether(const std::string& args) { return testsupport::RunTether(args); }

std::vector<std::string> Lines(const std::string& output, const std::vector<std::string>& prefixes) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        for (const std::string& p : prefixes)
            if (line.rfind(p, 0) == 0) out.push_back(line);
        start = end + 1;
    }
    return out;
}

bool HasLine(const std::string& output, const std::string& line) {
    size_t start = 0;
    while (start <= output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        if (output.compare(start, end - start, line) == 0) return true;
        start = end + 1;
    }
    return false;
}

// What each shot of a solution must do and whom it kills, in order: the surface and side it hits,
// where the hero stands, the routine the game picks, then each death with its cause. A change of
// physics, camera or timing that turns a designed shot into another move fails here, even if the
// level is still won by luck.
struct Design {
    int level;
    std::vector<std::string> log;  // the "Shot: " and "Dead: " lines
};
const Design kDesigns[] = {
    {1, {"Shot: Ground Above from Ground -> MoveFromGroundToGround", "Dead: Enemy1 by hero", "Dead: Enemy2 by hero"}},
    {2, {"Shot: Ground Above from Ground -> MoveFromGroundToGround", "Dead: Enemy1 by hero",
         "Shot: Step Above from Ground -> MoveFromGroundToGround", "Dead: Enemy2 by hero", "Dead: Enemy3 by hero"}},
    {3, {"Shot: Ground Above from Ground -> MoveFromGroundToGround", "Dead: Enemy1 by hero",
         "Shot: WallRight Left from Ground -> MoveFromGroundToWall", "Dead: Enemy2 by hero"}},
    {4, {"Shot: Ground Above from Ground -> MoveFromGroundToGround", "Dead: Enemy1 by hero",
         "Shot: Ceil Bottom from Ground -> MoveFromGroundToCeil", "Dead: Enemy2 by hero"}},
    {5, {"Shot: Step Above from Ground -> MoveFromGroundToGround", "Dead: Enemy1 by hero",
         "Shot: Ground Above from Ground -> MoveFromGroundToGround", "Dead: Enemy2 by hero",
         "Shot: WallRight Left from Ground -> MoveFromGroundToWall", "Dead: Enemy3 by hero"}},
    {14, {"Shot: Ground Above from Ground -> MoveFromGroundToGround", "Dead: Baton1 by hero",
          "Shot: Ground Above from Ground -> MoveFromGroundToGround", "Dead: Baton2 by hero"}},
    {15, {"Shot: Ground Above from Ground -> MoveFromGroundToGround", "Dead: Baton1 by hero"}},
    {16, {"Shot: Ground Above from Ground -> MoveFromGroundToGround", "Dead: Baton1 by hero",
          "Dead: ArmToilet1 by hero"}},
    // The shields' pushes are shots of their own, each through the shield that gave it.
    {17, {"Shot: WallLeft Right from Ground -> AttackFromGroundToWall",
          "Shot: WallLeft Right from Air -> MoveFromAirAfterRepel", "Dead: ShieldLeft by hero",
          "Shot: WallRight Left from Wall -> AttackFromWall",
          "Shot: WallRight Left from Air -> MoveFromAirAfterRepel", "Dead: ShieldRight by hero"}},
    {18, {"Shot: WallLeft Right from Ground -> MoveFromGroundToWall",
          "Shot: WallLeft Right from Air -> MoveFromAirAfterRepel", "Dead: ToiletLeft by hero",
          "Shot: WallRight Left from Wall -> AttackFromWall",
          "Shot: WallRight Left from Air -> MoveFromAirAfterRepel", "Dead: ToiletRight by hero"}},
    {19, {"Shot: WallRight Left from Ground -> AttackFromGroundToWall",
          "Shot: WallRight Left from Air -> MoveFromAirAfterRepel", "Dead: Shield1 by hero",
          "Dead: Baton1 by hero"}},
    // The flying toilet sees the hero at once; he waits for its warning, then leaves for the wall.
    {26, {"Shot: WallLeft Right from Ground -> MoveFromGroundToWall", "Dead: FlyToilet by flying toilet"}},
    // Behind the screen he is not seen: he steps out, is seen, steps back before the dive lands,
    // and leaves the warning's slow motion with a last move.
    {27, {"Shot: Ground Above from Ground -> MoveFromGroundToGround",
          "Shot: Ground Above from Ground -> MoveFromGroundToGround",
          "Shot: WallLeft Right from Ground -> MoveFromGroundToWall", "Dead: FlyToilet by flying toilet"}},
    // The saw kills the enemy in its way; the hero runs through the saw toilet from behind.
    {28, {"Dead: Enemy1 by saw", "Shot: Ground Above from Ground -> MoveFromGroundToGround",
          "Dead: SawToilet by hero"}},
    // As 27, and the blast on the ground takes the enemy standing near it.
    {29, {"Shot: Ground Above from Ground -> MoveFromGroundToGround",
          "Shot: Ground Above from Ground -> MoveFromGroundToGround",
          "Shot: WallLeft Right from Ground -> MoveFromGroundToWall", "Dead: FlyToilet by flying toilet",
          "Dead: Enemy1 by flying toilet"}},
    // A saw toilet that never walks guards the way with its saw: over it by the ceiling, down
    // behind it, and through its back and on into the enemy beyond.
    {30, {"Shot: Ceil Bottom from Ground -> MoveFromGroundToCeil",
          "Shot: Ground Above from Ceil -> MoveFromCeilToGround",
          "Shot: Ground Above from Ground -> MoveFromGroundToGround", "Dead: SawToilet by hero",
          "Dead: Enemy1 by hero"}},
};

std::string SolutionFile(int level) {
    return (fs::path(TETHER_CONTENT_DIR) / "solutions" / ("Level" + std::to_string(level) + ".json")).string();
}

void ExpectDesignedWin(const ProgramRun& r, const Design& d) {
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(HasLine(r.output, "Win")) << r.output;
    EXPECT_FALSE(HasLine(r.output, "Lose")) << r.output;
    EXPECT_EQ(Lines(r.output, {"Shot: ", "Dead: "}), d.log) << r.output;
    // The play itself is clean; what follows the win (the preload of a next level that may
    // not ship yet) is the flow's business.
    const size_t win = r.output.find("\nWin\n");
    EXPECT_EQ(r.output.substr(0, win).find("error:"), std::string::npos) << r.output;
}

}  // namespace

TEST(LevelSolutions, EveryShippedLevelHasASolutionAndADesign) {
    const fs::path levels = fs::path(TETHER_CONTENT_DIR) / "Levels";
    int shipped = 0;
    for (int level = 1; fs::exists(levels / ("Level" + std::to_string(level) + ".json")); ++level) {
        EXPECT_TRUE(fs::exists(SolutionFile(level))) << "level " << level << " ships without a solution";
        bool designed = false;
        for (const Design& d : kDesigns) designed = designed || d.level == level;
        EXPECT_TRUE(designed) << "level " << level << " has no expected shots in this test";
        ++shipped;
    }
    EXPECT_GE(shipped, 5) << "the first five levels ship";
}

TEST(LevelSolutions, EveryShippedSolutionWinsItsLevelHeadless) {
    for (const Design& d : kDesigns) {
        // A returning player, and a first run, whose Play opens the tutorial first.
        for (bool firstRun : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(d.level) + (firstRun ? ", first run" : ", returning player"));
            testsupport::TempDir data;
            if (!firstRun) WriteReturningPlayerRecord(data.path());
            ExpectDesignedWin(Tether("--headless --level " + std::to_string(d.level) + " --script " +
                                     SolutionFile(d.level) + " --data-dir " + data.path().string()),
                              d);
        }
    }
}

// In a real window the frame time is whatever the machine gives; a scripted run still steps
// 1/60 s per frame, and world shots go through the live camera, so a 3:4 screen (whose camera the
// aspect-ratio fitter zooms) wins the same way.
TEST(LevelSolutions, EveryShippedSolutionWinsItsLevelInAWindow) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    struct Run {
        const Design* design;
        testsupport::TempDir data;
        FILE* pipe = nullptr;
    };
    std::vector<std::unique_ptr<Run>> runs;
    // All levels at once: software drawing is slow, and each run has its own display.
    for (const Design& d : kDesigns) {
        auto run = std::make_unique<Run>();
        run->design = &d;
        WriteReturningPlayerRecord(run->data.path());
        const std::string cmd = "SDL_AUDIODRIVER=dummy timeout 300 xvfb-run -a -s '-screen 0 800x800x24' " +
                                std::string(TETHER_BINARY) + " --screen 480x640 --level " + std::to_string(d.level) +
                                " --script " + SolutionFile(d.level) + " --data-dir " + run->data.path().string() +
                                " 2>&1";
        run->pipe = popen(cmd.c_str(), "r");
        ASSERT_NE(run->pipe, nullptr);
        runs.push_back(std::move(run));
    }
    for (auto& run : runs) {
        SCOPED_TRACE("level " + std::to_string(run->design->level) + " in a window");
        ProgramRun r;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, run->pipe)) > 0) r.output.append(buf, n);
        const int status = pclose(run->pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ExpectDesignedWin(r, *run->design);
    }
}

TEST(LevelSolutions, ABrokenScriptStopsTheRunNamingTheFileAndField) {
    testsupport::TempDir dir;
    const fs::path script = dir.path() / "broken.json";
    std::ofstream(script) << R"({"steps": [{"frame": 3, "press": [10]}]})";
    const ProgramRun r = Tether("--headless --frames 5 --script " + script.string() + " --data-dir " + dir.path().string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(script.string() + ": steps[0].press: expected [x, y]"), std::string::npos) << r.output;
}

// A jump that lands in a standing baton enemy's reach loses the level; retry from the lose panel
// plays the level again from its start, and at the second loss a revive puts the hero back with
// the enemies as they were, and the level is won.
TEST(LevelSolutions, ALevelLostByAStrikeIsRetriedRevivedAndWon) {
    testsupport::TempDir data;
    WriteReturningPlayerRecord(data.path());
    const std::string script = (fs::path(TETHER_SOURCE_DIR) / "tests/fixtures/scripts/Level14LoseRetryRevive.json").string();
    const ProgramRun r = Tether("--headless --level 14 --script " + script + " --data-dir " + data.path().string());
    EXPECT_EQ(r.status, 0) << r.output;
    const std::vector<std::string> expected = {
        "Dead: Baton1 by hero", "Dead: Hero by BatonEnemy", "Lose",
        // Retry: both enemies are back.
        "Dead: Baton1 by hero", "Dead: Hero by BatonEnemy", "Lose",
        // Revive: the hero is back, the first enemy stays dead.
        "Dead: Baton2 by hero", "Win"};
    EXPECT_EQ(Lines(r.output, {"Dead: ", "Lose", "Win"}), expected) << r.output;
    EXPECT_EQ(Lines(r.output, {"Shot: "}).size(), 5u) << r.output;
}
