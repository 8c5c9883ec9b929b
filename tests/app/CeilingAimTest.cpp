// The shipped hero aims from his chest, which follows his body: hanging from a ceiling, his
// chest is below it, so a shot along the ceiling runs him along it instead of missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/LevelReport.h"
#include "support/decisions.h"
#include "support/temp_dir.h"
#include "support/tether_program.h"

TEST(CeilingAim, AHeroHangingFromTheCeilingCanShootAlongIt) {
    testsupport::TempDir data;
    WriteReturningPlayerRecord(data.path());
    const std::filesystem::path script = data.path() / "along.json";
    // Up to the ceiling of a plain room, then a shot at the same ceiling a little further on.
    std::ofstream(script) << R"({"steps": [{"frame": 20, "click": "UI/HomePanel/PlayButton"},
        {"frame": 160, "shoot": {"at": "Ceil/Bottom", "offset": [-1, 0]}},
        {"frame": 500, "shoot": {"at": "Ceil/Bottom", "offset": [1, 0]}}, {"frame": 900, "quit": true}]})";
    const std::filesystem::path journal = data.path() / "journal.jsonl";
    const testsupport::ProgramRun r = testsupport::RunTether("--headless --level 1 --script " + script.string() +
                                                             " --data-dir " + data.path().string() + " --journal " +
                                                             journal.string());
    EXPECT_EQ(r.status, 0) << r.output;
    using Characters::HeroRoutine;
    const std::vector<Decision> shots = testsupport::Only(testsupport::ReadJournalFile(journal), {Decision::Kind::Shot});
    EXPECT_TRUE(testsupport::SameDecisions(
        shots, {testsupport::Shot("Ceil", PositionType::Bottom, PlaceType::Ground, HeroRoutine::MoveFromGroundToCeil),
                testsupport::Shot("Ceil", PositionType::Bottom, PlaceType::Ceil, HeroRoutine::MoveFromCeilToCeil)}))
        << r.output;
}
