// The content check loads every level the way play does: each number from 1 to the highest
// present must load and carry a Level, and whatever stops it is reported with the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ContentCheck.h"
#include "app/Registration.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/world.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

TEST(ContentCheck, EveryLevelUpToTheHighestLoadsAsPlayLoadsIt) {
    testsupport::TempDir dir;
    fs::create_directories(dir / "Levels");
    auto write = [&](const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; };
    std::string deep;
    for (int i = 0; i < 3000; ++i) deep += "[";
    for (int i = 0; i < 3000; ++i) deep += "]";
    // Level2 is missing; a LevelX.json with another name is not a level.
    write("Levels/Level1.json", "{}");
    fs::create_directories(dir / "Levels" / "Level3.json");
    write("Levels/Level4.json", R"({"name":"L","components":[{"type":"Level","x":)" + deep + "}]}");
    write("Levels/Level5.json", R"({"name":5,"children":[{"name":{"a":1}}]})");
    write("Levels/Level6.json", R"({"name":"L","children":[{"template":"../../etc/passwd"}]})");
    write("Levels/Level07.json", "{}");
    struct Expected {
        const char* file;
        const char* part;
    };
    const Expected expected[] = {
        {"Levels/Level1.json", "has no Level component"},
        {"Levels/Level2.json", "file not found"},
        {"Levels/Level3.json", "a folder, not a file"},
        {"Levels/Level4.json", "nested deeper than"},
        {"Levels/Level5.json", "field 'name'"},
        {"Levels/Level6.json", "leaves the content folder"},
    };
    engine::World world;
    RegisterAllComponents(world.content().registry());
    world.content().setRoot(dir.path());
    engine::LogCapture quiet;
    ContentCheckResult r = CheckContent(world, ShippedContentRules());
    std::string all;
    for (auto& e : r.errors) all += e + "\n";
    EXPECT_FALSE(r.ok());
    for (const Expected& e : expected) {
        bool found = false;
        for (auto& line : r.errors)
            found = found || (line.rfind(e.file, 0) == 0 && line.find(e.part) != std::string::npos);
        EXPECT_TRUE(found) << e.file << ": " << e.part << "\n" << all;
    }
    EXPECT_EQ(all.find("Level07"), std::string::npos) << all;
}

TEST(ContentCheck, TheShippedLevelsAllLoad) {
    engine::World world;
    RegisterAllComponents(world.content().registry());
    world.content().setRoot(TETHER_CONTENT_DIR);
    engine::LogCapture quiet;
    // The level rule is among the shipped rules; without them the levels would not be loaded here.
    ContentCheckResult r = CheckContent(world, ShippedContentRules());
    for (auto& e : r.errors) ADD_FAILURE() << e;
    EXPECT_GT(r.filesChecked, 5);
}
