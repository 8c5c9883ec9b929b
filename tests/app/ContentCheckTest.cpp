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

// Builds a content folder whose numbered levels are each broken in a different way, runs the check
// once and looks for one error per level. Level6 is the highest number present, so the gap at
// Level2 lies inside the range the check walks and has to be reported as a file not found.
TEST(ContentCheck, EveryLevelUpToTheHighestLoadsAsPlayLoadsIt) {
    testsupport::TempDir dir;
    fs::create_directories(dir / "Levels");
    auto write = [&](const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; };
    // The brackets balance, 3000 opening and 3000 closing, so Level4 is well-formed JSON and depth
    // is the reason it is refused.
    std::string deep;
    for (int i = 0; i < 3000; ++i) deep += "[";
    for (int i = 0; i < 3000; ++i) deep += "]";
    // Level2 is missing; a LevelX.json with another name is not a level.
    write("Levels/Level1.json", "{}");
    // A folder takes the place of the level file: the path exists, so this must give a different
    // error from the absent Level2.
    fs::create_directories(dir / "Levels" / "Level3.json");
    write("Levels/Level4.json", R"({"name":"L","components":[{"type":"Level","x":)" + deep + "}]}");
    // Both names have the wrong type, a number on the root and an object on the child; an error on
    // either one satisfies the expectation.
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
    // The JSON names components by type, such as Level, so the registry is filled before anything
    // is loaded.
    RegisterAllComponents(world.content().registry());
    world.content().setRoot(dir.path());
    engine::LogCapture quiet;
    ContentCheckResult r = CheckContent(world, ShippedContentRules());
    // The joined text serves twice: it is printed when an expectation fails, and it is searched
    // below for a name that must not appear.
    std::string all;
    for (auto& e : r.errors) all += e + "\n";
    EXPECT_FALSE(r.ok());
    for (const Expected& e : expected) {
        bool found = false;
        // Searching backwards from position 0 is a prefix test: the error must start with the
        // file's path, while the reason may stand anywhere after it.
        for (auto& line : r.errors)
            found = found || (line.rfind(e.file, 0) == 0 && line.find(e.part) != std::string::npos);
        EXPECT_TRUE(found) << e.file << ": " << e.part << "\n" << all;
    }
    // The leading zero keeps Level07 from counting as level 7. Its content is the same as
    // Level1's, so it would be reported if it were taken for a level.
    EXPECT_EQ(all.find("Level07"), std::string::npos) << all;
}

TEST(ContentCheck, TheShippedLevelsAllLoad) {
    engine::World world;
    RegisterAllComponents(world.content().registry());
    world.content().setRoot(TETHER_CONTENT_DIR);
    engine::LogCapture quiet;
    // The level rule is among the shipped rules; without them the levels would not be loaded here.
    ContentCheckResult r = CheckContent(world, ShippedContentRules());
    // Each error becomes a failure of its own, so one run lists everything wrong with the shipped
    // content.
    for (auto& e : r.errors) ADD_FAILURE() << e;
    // An empty error list alone would also come from a check that read nothing; the count rules
    // that out.
    EXPECT_GT(r.filesChecked, 5);
}

// Every shipped file goes through the reader play uses for it, and what play would refuse (a link
// out of the folder, a broken setting, solution, material or controller, a picture or recording
// that leaves the folder, parts of a template instance that are never applied) the check refuses
// too, naming the file.
TEST(ContentCheck, EveryKindOfFileIsReadAsPlayReadsItAndNothingLeadsOutOfTheFolder) {
    // The targets of the links live in a second temporary folder. Its JSON files have the same
    // plain form as Pieces/Block, which loads, so a refusal comes from where they lie and not from
    // what they say.
    testsupport::TempDir outside;
    testsupport::WriteFile(outside / "Secret.json", R"({"name": "Secret", "components": []})");
    testsupport::WriteFile(outside / "picture.png", "not even a picture");
    testsupport::WriteFile(outside / "sound.wav", "RIFF");
    fs::create_directories(outside / "Folder");
    testsupport::WriteFile(outside / "Folder/Thing.json", R"({"name": "Thing", "components": []})");

    testsupport::TempDir dir;
    for (const char* sub : {"Levels", "scenes", "settings", "solutions", "Materials", "Animations", "UI", "Data", "Pieces"})
        fs::create_directories(dir / sub);
    auto write = [&](const std::string& rel, const std::string& text) { testsupport::WriteFile(dir / rel, text); };
    // One file has to yield two errors, the short key and the absent ad_id_mrec, so the reader
    // must go on after the first problem.
    write("settings/ads.json", R"({"adsSdkKey": "short"})");
    write("settings/layers.json", R"({"layers": {"Wall": 8, "Glass": 40}})");
    write("solutions/Level1.json", R"({"steps": [{"frame": -3}]})");
    // Six characters follow the #, as in a proper color, but each pair reads "-1": a parser that
    // takes signed numbers would let it through, so the length alone is not enough to refuse it.
    write("Materials/Bad.json", R"({"color": "#-1-1-1"})");
    write("Animations/Bad.json", R"({"clips": [{"name": "Idle", "length": -1}]})");
    write("Pieces/Block.json", R"({"name": "Block", "components": []})");
    write("UI/Panel.json", R"({"name": "Panel", "components": [{"type": "Image", "sprite": "Pictures/out.png"}]})");
    // A template instance takes its components from the template, so a list written beside
    // "template" would have no effect. The check has to report it instead of dropping it silently.
    write("UI/Placed.json", R"({"name": "Placed", "children": [{"template": "Pieces/Block", "components": [{"type": "Image"}]}]})");
    // The clip is named without an extension, while the file on disk is out.wav, so the link is
    // found only after the name is resolved to a file.
    write("Data/Sounds.json", R"({"name": "Sounds", "components": [{"type": "SoundData",
        "sfxData": [{"sfx": "Click", "audioClip": "Audio/out"}]}]})");
    fs::create_directories(dir / "Pictures");
    fs::create_directories(dir / "Audio");
    // The paths written in the JSON stay inside the folder; it is the links behind them that lead
    // out. A check on the text of the path alone would miss these.
    fs::create_symlink(outside / "picture.png", dir / "Pictures/out.png");
    fs::create_symlink(outside / "sound.wav", dir / "Audio/out.wav");
    fs::create_symlink(outside / "Secret.json", dir / "Pieces/Secret.json");
    fs::create_directory_symlink(outside / "Folder", dir / "Linked");
    // A link that stays inside is fine.
    fs::create_symlink(dir / "Pieces/Block.json", dir / "Pieces/Alias.json");

    engine::World world;
    RegisterAllComponents(world.content().registry());
    engine::LogCapture quiet;
    world.content().setRoot(dir.path());
    // No extra rules are passed, so every error expected below has to come from the general pass
    // over the files.
    ContentCheckResult r = CheckContent(world, {});
    std::string all;
    for (auto& e : r.errors) all += e + "\n";
    struct Expected {
        const char* file;
        const char* part;
    };
    const Expected expected[] = {
        {"/settings/ads.json", "adsSdkKey: expected 86 letters"},
        {"/settings/ads.json", "ad_id_mrec: expected 16 hexadecimal digits"},
        {"settings/layers.json", "layers.Glass"},
        {"solutions/Level1.json", "steps[0]"},
        {"Materials/Bad.json", "color"},
        {"Animations/Bad.json", "length"},
        {"UI/Panel.json", "sprite: texture 'Pictures/out.png': leads out of the content folder"},
        {"UI/Placed.json", "object 'children[0] (Pieces/Block)': field 'components': not applied to a template instance"},
        {"Data/Sounds.json", "audio clip 'Audio/out': leads out of the content folder"},
        {"Pieces/Secret.json", "a link that leads out of the content folder"},
        {"Linked", "a link that leads out of the content folder"},
    };
    for (const Expected& e : expected) {
        bool found = false;
        // Here the file name may stand anywhere in the line, unlike the prefix test for levels:
        // the ads errors are expected with a slash before "settings", so more of the path comes
        // first.
        for (auto& line : r.errors) found = found || (line.find(e.file) != std::string::npos && line.find(e.part) != std::string::npos);
        EXPECT_TRUE(found) << e.file << ": " << e.part << "\n" << all;
    }
    EXPECT_EQ(all.find("Alias"), std::string::npos) << all;
    // Thing.json sits behind the linked folder. The link itself is reported as Linked, and the
    // walk must stop there without naming what lies beyond it.
    EXPECT_EQ(all.find("Thing"), std::string::npos) << "nothing is read through the link\n" << all;
    // Play refuses the same links.
    EXPECT_EQ(world.content().Load("Pieces/Secret"), nullptr);
    // The last folder on the way is the link here, not the file, so the loader has to judge the
    // whole path and not just its final part.
    EXPECT_EQ(world.content().Load("Linked/Thing"), nullptr);
    EXPECT_NE(world.content().Load("Pieces/Alias"), nullptr);
}
