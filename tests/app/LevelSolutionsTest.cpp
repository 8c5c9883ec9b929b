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

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

ProgramRun Tether(const std::string& args) {
    ProgramRun r;
    const std::string cmd = std::string(TETHER_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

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

// A returning player's record: the tutorial was closed, so Play starts the level at once.
void WriteRecord(const fs::path& dir) {
    std::ofstream(dir / "gameData.json")
        << R"({"Coins":1000,"CurrentLevelId":1,"SkinId":1,"UnlockSkins":[1],"CloseTutorial":true,)"
           R"("MusicEnable":true,"SoundEnable":true,"VibrateEnable":true,"Rated":false,)"
           R"("FirstTouchDateTime":"2026-01-01T00:00:00"})";
}

// What each shot of a solution must do, in order: the surface and side it hits, where the hero
// stands and the routine the game picks. A change of physics, camera or timing that turns a
// designed shot into another move fails here, even if the level is still won by luck.
struct Design {
    int level;
    std::vector<std::string> shots;
};
const Design kDesigns[] = {
    {1, {"Shot: Ground Above from Ground -> MoveFromGroundToGround"}},
    {2, {"Shot: Ground Above from Ground -> MoveFromGroundToGround",
         "Shot: Step Above from Ground -> MoveFromGroundToGround"}},
    {3, {"Shot: Ground Above from Ground -> MoveFromGroundToGround",
         "Shot: WallRight Left from Ground -> MoveFromGroundToWall"}},
    {4, {"Shot: Ground Above from Ground -> MoveFromGroundToGround",
         "Shot: Ceil Bottom from Ground -> MoveFromGroundToCeil"}},
    {5, {"Shot: Step Above from Ground -> MoveFromGroundToGround",
         "Shot: Ground Above from Ground -> MoveFromGroundToGround",
         "Shot: WallRight Left from Ground -> MoveFromGroundToWall"}},
    {14, {"Shot: Ground Above from Ground -> MoveFromGroundToGround",
          "Shot: Ground Above from Ground -> MoveFromGroundToGround"}},
    {15, {"Shot: Ground Above from Ground -> MoveFromGroundToGround"}},
    {16, {"Shot: Ground Above from Ground -> MoveFromGroundToGround"}},
    // The shields' pushes are shots of their own, each through the shield that gave it.
    {17, {"Shot: WallLeft Right from Ground -> AttackFromGroundToWall",
          "Shot: WallLeft Right from Air -> MoveFromAirAfterRepel",
          "Shot: WallRight Left from Wall -> AttackFromWall",
          "Shot: WallRight Left from Air -> MoveFromAirAfterRepel"}},
    {18, {"Shot: WallLeft Right from Ground -> MoveFromGroundToWall",
          "Shot: WallLeft Right from Air -> MoveFromAirAfterRepel",
          "Shot: WallRight Left from Wall -> AttackFromWall",
          "Shot: WallRight Left from Air -> MoveFromAirAfterRepel"}},
    {19, {"Shot: WallRight Left from Ground -> AttackFromGroundToWall",
          "Shot: WallRight Left from Air -> MoveFromAirAfterRepel"}},
    // A bomb thrower that a screen hides the hero from until he hangs from the ceiling.
    {20, {"Shot: Ceil Bottom from Ground -> MoveFromGroundToCeil",
          "Shot: Ground Above from Ceil -> AttackFromCeilToGround"}},
    // Out from under the overhang into the bomb toilet's sight, then a shot whose wind-up meets
    // the bomb: it flies back and bursts on its thrower.
    {21, {"Shot: Ground Above from Ground -> MoveFromGroundToGround",
          "Shot: Ceil Bottom from Ground -> MoveFromGroundToCeil"}},
    // The first bomb bursts on the box in front of the hero; a run along the ground kills the thrower.
    {22, {"Shot: WallRight Left from Ground -> AttackFromGroundToWall"}},
    // A brute on the ground: two touches throw the hero back to the wall, the third kills it.
    {23, {"Shot: WallRight Left from Ground -> MoveFromGroundToWall",
          "Shot: Ground Above from Wall -> MoveFromWallToGround",
          "Shot: WallRight Left from Air -> MoveFromAirAfterRepel",
          "Shot: Ground Above from Wall -> AttackFromWallToGround",
          "Shot: WallRight Left from Air -> MoveFromAirAfterRepel",
          "Shot: Ground Above from Wall -> AttackFromWallToGround"}},
    // A brute on a ledge slaps at the hero landing at its edge; the wave breaks the box between
    // them and falls short of him; three touches follow.
    {24, {"Shot: Ceil Bottom from Ground -> MoveFromGroundToCeil",
          "Shot: Ledge Above from Ceil -> MoveFromCeilToGround",
          "Shot: WallRight Left from Ground -> MoveFromGroundToWall",
          "Shot: WallLeft Right from Air -> MoveFromAirAfterRepel",
          "Shot: WallRight Left from Wall -> MoveFromWallToWall",
          "Shot: WallLeft Right from Air -> MoveFromAirAfterRepel",
          "Shot: WallRight Left from Wall -> MoveFromWallToWall"}},
    // The laser's beam sets off the bombs thrown at the waiting hero; he goes round it by the
    // ceiling.
    {25, {"Shot: Ceil Bottom from Ground -> MoveFromGroundToCeil",
          "Shot: Ground Above from Ceil -> AttackFromCeilToGround"}},
};

std::string SolutionFile(int level) {
    return (fs::path(TETHER_CONTENT_DIR) / "solutions" / ("Level" + std::to_string(level) + ".json")).string();
}

void ExpectDesignedWin(const ProgramRun& r, const Design& d) {
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(HasLine(r.output, "Win")) << r.output;
    EXPECT_FALSE(HasLine(r.output, "Lose")) << r.output;
    EXPECT_EQ(Lines(r.output, {"Shot: "}), d.shots) << r.output;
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
            if (!firstRun) WriteRecord(data.path());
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
        WriteRecord(run->data.path());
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
    WriteRecord(data.path());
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
