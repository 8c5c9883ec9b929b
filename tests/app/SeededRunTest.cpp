// A run is reproduced by its seed: the game played twice with one seed and one script writes the
// same log, the skin offer's pick included. Dates come from the clock, not from the random
// source, so the two logs are compared with their date-times blanked.
#include <gtest/gtest.h>

#include <filesystem>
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

// Level 5 won by its solution, then the win panel closed: the skin offer draws its skin.
std::string SeededRun(const std::string& seed) {
    testsupport::TempDir data;
    const fs::path script = fs::path(TETHER_SOURCE_DIR) / "tests/fixtures/app/SeededRun.json";
    const testsupport::ProgramRun r = testsupport::RunTether("--headless --seed " + seed + " --level 5 --script " +
                                                             script.string() + " --data-dir " + data.path().string());
    EXPECT_EQ(r.status, 0) << r.output;
    return WithoutDates(r.output);
}

}  // namespace

TEST(SeededRun, TwoRunsWithOneSeedAndOneScriptWriteTheSameLog) {
    const std::string first = SeededRun("42");
    EXPECT_NE(first.find("\nWin\n"), std::string::npos) << first;
    EXPECT_NE(first.find("\nSetSkinAlert "), std::string::npos) << "the offer was drawn\n" << first;
    EXPECT_EQ(SeededRun("42"), first);
}
