// A run is reproduced by its seed: the game played twice with one seed and one script writes the
// same log, the skin offer's pick included. Dates come from the clock, not from the random
// source, so the two logs are compared with their date-times blanked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "support/temp_dir.h"
#include "support/tether_program.h"

namespace fs = std::filesystem;

namespace {

std::string WithoutDates(const std::string& log) {
    static const std::regex dateTime(R"(\d{4}-\d{2}-\d{2}[ T]\d{2}:\d{2}:\d{2})");
    return std::regex_replace(log, dateTime, "<date>");
}

// Level 5 played by its shipped solution, then the win panel closed: the skin offer draws its
// skin. The script is the solution with the close added where the solution would quit.
fs::path WriteScript(const fs::path& dir) {
    nlohmann::json solution;
    std::ifstream(fs::path(TETHER_CONTENT_DIR) / "solutions/Level5.json") >> solution;
    nlohmann::json steps = nlohmann::json::array();
    int quitFrame = 0;
    for (const auto& step : solution["steps"]) {
        if (step.contains("quit")) quitFrame = step.value("frame", 0);
        else steps.push_back(step);
    }
    steps.push_back({{"frame", quitFrame}, {"click", "UI/WinPanel/CloseButton"}});
    steps.push_back({{"frame", quitFrame + 200}, {"quit", true}});
    const fs::path script = dir / "SeededRun.json";
    std::ofstream(script) << nlohmann::json{{"steps", steps}}.dump(1);
    return script;
}

std::string SeededRun(const std::string& seed, const fs::path& script) {
    testsupport::TempDir data;
    const testsupport::ProgramRun r = testsupport::RunTether("--headless --seed " + seed + " --level 5 --script " +
                                                             script.string() + " --data-dir " + data.path().string());
    EXPECT_EQ(r.status, 0) << r.output;
    return WithoutDates(r.output);
}

}  // namespace

TEST(SeededRun, TwoRunsWithOneSeedAndOneScriptWriteTheSameLog) {
    testsupport::TempDir dir;
    const fs::path script = WriteScript(dir.path());
    const std::string first = SeededRun("42", script);
    EXPECT_NE(first.find("\nWin\n"), std::string::npos) << first;
    EXPECT_NE(first.find("\nSetSkinAlert "), std::string::npos) << "the offer was drawn\n" << first;
    EXPECT_EQ(SeededRun("42", script), first);
}
