// A breakable box added to a copy of level 1 changes the shipped solution's play only where it
// lies in the line of the shot: placed behind the hero, or held high above the path, in the
// level's objects root or at the level root, it leaves both kills and the win as they are.
// (A box dropped from above falls, being a physical body, and plays where it lands.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/temp_dir.h"
#include "support/tether_program.h"
#include "support/decisions.h"

namespace fs = std::filesystem;

namespace {

struct BoxCase {
    const char* name;
    bool atLevelRoot;  // else in the objects root, beside the hero and the enemies
    float x, y;
    bool held;  // its body without gravity: it stays where it is placed
};

}  // namespace

TEST(BoxInLevel, ABoxAwayFromTheShotLeavesTheShippedSolutionsPlayAsItIs) {
    const fs::path source = TETHER_CONTENT_DIR;
    testsupport::TempDir dir;
    const fs::path content = dir.path() / "content";
    fs::copy(source, content, fs::copy_options::recursive);
    // The copy follows level 1 as it ships; the box comes from the fixture.
    nlohmann::json level;
    std::ifstream(source / "Levels/Level1.json") >> level;
    nlohmann::json box;
    std::ifstream(fs::path(TETHER_SOURCE_DIR) / "tests/fixtures/levels/BreakableBoxInLevel.json") >> box;
    ASSERT_TRUE(level.is_object() && box.is_object());
    auto isObjectsRoot = [](const nlohmann::json& child) {
        for (const auto& c : child.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "DynamicObjects") return true;
        return false;
    };

    const BoxCase cases[] = {
        {"behind the hero, on the ground", false, -1.95f, 0.25f, false},
        {"behind the hero, dropped from above", false, -1.95f, 4.5f, false},
        {"above the path, held", false, 0.0f, 4.8f, true},
        {"at the level root, above the path, held", true, 0.0f, 4.8f, true},
        {"at the level root, behind the hero", true, -1.95f, 0.25f, false},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json copy = level;
        nlohmann::json placed = box;
        placed["position"] = {c.x, c.y, 0};
        placed["scale"] = {0.5, 0.5, 1};  // the size the levels use, to fit behind the hero
        if (c.held) placed["overrides"] = {{"", {{"components", {{{"type", "Rigidbody"}, {"useGravity", false}}}}}}};
        if (c.atLevelRoot) {
            copy["children"].push_back(placed);
        } else {
            for (auto& child : copy["children"])
                if (isObjectsRoot(child)) child["children"].push_back(placed);
        }
        std::ofstream(content / "Levels/Level1.json") << copy.dump(1);
        testsupport::TempDir data;
        const testsupport::ProgramRun r = testsupport::RunTether(
            "--headless --content " + content.string() + " --level 1 --script " +
            (source / "solutions/Level1.json").string() + " --data-dir " + data.path().string() + " --journal " +
            (data / "journal.jsonl").string());
        EXPECT_EQ(r.status, 0) << r.output;
        const std::vector<Decision> decisions = testsupport::ReadJournalFile(data / "journal.jsonl");
        EXPECT_TRUE(testsupport::SameDecisions(testsupport::Only(decisions, {Decision::Kind::Death}),
                                               {testsupport::Dead("Enemy1", "hero"), testsupport::Dead("Enemy2", "hero")}))
            << r.output;
        EXPECT_EQ(testsupport::Count(decisions, Decision::Kind::Win), 1) << r.output;
    }
}
