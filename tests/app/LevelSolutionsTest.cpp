// Every shipped level is won by its shipped solution, played headless through the game program
// exactly as `tether --headless --level N --script content/solutions/LevelN.json` plays it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"
#include "support/tether_program.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ProgramRun;

ProgramRun Tether(const std::string& args) { return testsupport::RunTether(args); }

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

}  // namespace

TEST(LevelSolutions, EveryShippedSolutionWinsItsLevel) {
    const fs::path solutions = fs::path(TETHER_CONTENT_DIR) / "solutions";
    int played = 0;
    for (int level = 1;; ++level) {
        const fs::path script = solutions / ("Level" + std::to_string(level) + ".json");
        if (!fs::exists(script)) break;
        // A returning player, and a first run, whose Play opens the tutorial first.
        for (bool firstRun : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(level) + (firstRun ? ", first run" : ", returning player"));
            testsupport::TempDir data;
            if (!firstRun) WriteRecord(data.path());
            const ProgramRun r = Tether("--headless --level " + std::to_string(level) + " --script " +
                                        script.string() + " --data-dir " + data.path().string());
            EXPECT_EQ(r.status, 0) << r.output;
            EXPECT_TRUE(HasLine(r.output, "Win")) << r.output;
            EXPECT_FALSE(HasLine(r.output, "Lose")) << r.output;
            // The play itself is clean; what follows the win (the preload of a next level that may
            // not ship yet) is the flow's business.
            const size_t win = r.output.find("\nWin\n");
            EXPECT_EQ(r.output.substr(0, win).find("error:"), std::string::npos) << r.output;
        }
        ++played;
    }
    EXPECT_GE(played, 5) << "the first five levels ship with their solutions";
}

TEST(LevelSolutions, ABrokenScriptStopsTheRunNamingTheFileAndField) {
    testsupport::TempDir dir;
    const fs::path script = dir.path() / "broken.json";
    std::ofstream(script) << R"({"steps": [{"frame": 3, "press": [10]}]})";
    const ProgramRun r = Tether("--headless --frames 5 --script " + script.string() + " --data-dir " + dir.path().string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(script.string() + ": steps[0].press: expected [x, y]"), std::string::npos) << r.output;
}
