// After the last built-in level the game keeps going: the win of level 30 leads into a level
// drawn from 2 to 29, and a seeded run draws the same one every time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "core/PlayerRecord.h"
#include "core/Constants.h"
#include "support/temp_dir.h"
#include "support/tether_program.h"

namespace fs = std::filesystem;

namespace {

// A returning player about to play the last built-in level.
void WriteRecordAtTheLastLevel(const fs::path& dir) {
    GameData record = PlayerRecord::ReturningPlayer();
    record.CurrentLevelId = Constants::TotalLevels;
    record.Rated = true;
    std::string error;
    ASSERT_TRUE(PlayerRecord::WriteStored(dir, record, error)) << error;
}

// The last level's solution, then the win panel closed (tried every second until it shows), and
// time for the interstitial, the level transfer and the swap.
fs::path WriteScriptThroughTheWin(const fs::path& dir) {
    const fs::path solution =
        fs::path(TETHER_CONTENT_DIR) / "solutions" / ("Level" + std::to_string(Constants::TotalLevels) + ".json");
    std::ifstream in(solution);
    nlohmann::json script = nlohmann::json::parse(in);
    nlohmann::json steps = nlohmann::json::array();
    int last = 0;
    for (auto& step : script["steps"]) {
        if (step.contains("quit")) continue;
        last = std::max(last, step["frame"].get<int>());
        steps.push_back(step);
    }
    for (int f = last + 60; f <= last + 1200; f += 60)
        steps.push_back({{"frame", f}, {"click", "UI/WinPanel/CloseButton"}, {"optional", true}});
    steps.push_back({{"frame", last + 2000}, {"quit", true}});
    const fs::path file = dir / "through-the-win.json";
    std::ofstream(file) << nlohmann::json{{"steps", steps}}.dump(1);
    return file;
}

// The template of the level set up as number TotalLevels + 1, or 0 when none was.
int NextLevelTemplate(const std::string& output) {
    const std::regex line("LevelManager: level " + std::to_string(Constants::TotalLevels + 1) +
                          " set up from Level([0-9]+)");
    std::smatch m;
    return std::regex_search(output, m, line) ? std::stoi(m[1].str()) : 0;
}

}  // namespace

TEST(AfterTheLastLevel, TheWinOfTheLastLevelLeadsIntoASeededDrawFromTwoToTwentyNine) {
    int drawn[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        testsupport::TempDir data;
        WriteRecordAtTheLastLevel(data.path());
        const fs::path script = WriteScriptThroughTheWin(data.path());
        const testsupport::ProgramRun r = testsupport::RunTether(
            "--headless --seed 7 --script " + script.string() + " --data-dir " + data.path().string());
        EXPECT_EQ(r.status, 0) << r.output;
        ASSERT_NE(r.output.find("\nWin\n"), std::string::npos) << r.output;
        drawn[run] = NextLevelTemplate(r.output);
        EXPECT_GE(drawn[run], 2) << r.output;
        EXPECT_LE(drawn[run], Constants::TotalLevels - 1) << r.output;
    }
    EXPECT_EQ(drawn[0], drawn[1]) << "one seed, one draw";
}
