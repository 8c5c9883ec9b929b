// The content check over levels: every shipped level passes; a broken level is named with its
// file and what is wrong, loaded through the same loader the level manager uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ContentCheck.h"
#include "app/Registration.h"
#include "platform/content.h"
#include "platform/world.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Puts each error on its own line for the failure messages; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
}

}  // namespace

// Both halves are needed: no errors, and at least one file read, since a wrong root could
// otherwise pass with nothing checked.
TEST(ContentRules, EveryShippedFileAndLevelChecksClean) {
    engine::World world;
    RegisterAllComponents(world.content().registry());
    world.content().setRoot(TETHER_CONTENT_DIR);
    const ContentCheckResult r = CheckContent(world, ShippedContentRules());
    EXPECT_TRUE(r.ok()) << Joined(r.errors);
    EXPECT_GT(r.filesChecked, 0);
}

// Writes one level per case, checks them all in a single pass and then matches the errors back to
// the cases by file name.
TEST(ContentRules, ABrokenLevelIsNamedWithWhatIsWrong) {
    // The shipped characters and pieces, beside levels of our own (copied: content that links out
    // of its folder is refused).
    testsupport::TempDir content;
    // Levels is left out of the copy so that the numbered files written below are the only levels
    // the check finds.
    for (auto& entry : fs::directory_iterator(TETHER_CONTENT_DIR))
        if (entry.path().filename() != "Levels") fs::copy(entry.path(), content / entry.path().filename().string(), fs::copy_options::recursive);
    fs::create_directory(content / "Levels");
    const std::string room = R"({ "template": "Pieces/Ground", "position": [0, -0.5, 0], "scale": [11, 1, 2] })";
    // Wraps the given pieces into a whole level: dynamic goes inside the DynamicObjects root,
    // extra beside the ground at the level root. Since extra is pasted straight after the ground
    // object, it must bring its own leading comma; left empty, the JSON stays valid.
    auto level = [&](const std::string& dynamic, const std::string& extra = "") {
        return R"({ "name": "L", "components": [{ "type": "Level" }], "children": [ )" + room + extra +
               R"(, { "name": "DynamicObjects", "components": [{ "type": "DynamicObjects" }], "children": [ )" +
               dynamic + " ] } ] }";
    };
    const std::string hero = R"({ "template": "Characters/Hero", "name": "Hero" })";
    const std::string enemy = R"({ "template": "Characters/TutorialEnemy", "name": "Enemy1", "position": [2, 0, 0] })";
    struct Case {
        std::string text;
        std::string error;  // "" for a sound level
    };
    // The position in this list decides the file name: the first entry becomes Level1.json, the
    // second Level2.json. The errors spell out that number, so a case put in the middle shifts the
    // ones after it and their texts must be renumbered; adding at the end avoids that.
    const Case cases[] = {
        {level(hero + ", " + enemy), ""},
        {"{}", "Levels/Level2.json: \"Levels/Level2\" has no Level component"},
        {"{ \"name\": ", "Levels/Level3.json: not valid JSON"},
        {level(enemy), "Levels/Level4.json: object 'L': Level: Level: the DynamicObjects root holds no active Hero"},
        {level(R"({ "name": "Group", "children": [ )" + hero + " ] }, " + enemy),
         "Levels/Level5.json: object 'L': Level: Level: the Hero must lie directly under the DynamicObjects root"},
        {level(hero + R"(, { "template": "Characters/TutorialEnemy", "name": "Enemy1", "active": false })"),
         "Levels/Level6.json: object 'L': Level: Level: the DynamicObjects root holds no active Enemy"},
        {level(hero + ", " + enemy, R"(, { "template": "Pieces/Pillar", "name": "Pillar" })"),
         "Levels/Level7.json: object 'Pillar': field 'template': Pieces/Pillar.json: file not found"},
        {R"({ "name": "L", "components": [{ "type": "Level" }], "children": [ )" + room + " ] }",
         "Levels/Level8.json: object 'L': Level: Level: a level needs a DynamicObjects root"},
        // A lens that the screen shape's change would close leaves nothing on screen.
        {R"({ "name": "L", "components": [{ "type": "Level" }, { "type": "LevelCamera", "orthographicSize": 1.2 }],
              "children": [ )" + room + R"(, { "name": "DynamicObjects", "components": [{ "type": "DynamicObjects" }],
              "children": [ )" + hero + ", " + enemy + " ] } ] }",
         "Levels/Level9.json: object 'L': LevelCamera: orthographicSize: must be a finite size above 1.5"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        testsupport::WriteFile(content / ("Levels/Level" + std::to_string(i + 1) + ".json"), cases[i].text);
    // Not a level by its name: left to the general check.
    testsupport::WriteFile(content / "Levels/Notes.json", "{}");

    engine::World world;
    RegisterAllComponents(world.content().registry());
    world.content().setRoot(content.path());
    std::vector<std::string> errors;
    // Called directly and not through CheckContent, so only the level rule runs. That is why
    // Notes.json, which holds the same "{}" as the failing Level2, must stay unmentioned.
    CheckLevels(world, errors);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string file = "Levels/Level" + std::to_string(i + 1) + ".json";
        SCOPED_TRACE(file);
        // A sound level expects no text, so found starts out true and the real test for it is that
        // named stays false. For Level2 both start false, and its one error, "Levels/Level2.json:
        // ...", turns both true.
        bool named = false, found = cases[i].error.empty();
        for (const std::string& e : errors) {
            // The colon ends the file name, so the prefix matches this file's errors and no
            // others.
            named = named || e.rfind(file + ":", 0) == 0;
            found = found || e.rfind(cases[i].error, 0) == 0;
        }
        // Two separate checks: the expected wording was reported, and a file is named exactly when
        // its case expects an error. The second catches a sound level that is refused.
        EXPECT_TRUE(found) << cases[i].error << "\nin:\n" << Joined(errors);
        EXPECT_EQ(named, !cases[i].error.empty()) << Joined(errors);
    }
    for (const std::string& e : errors) EXPECT_EQ(e.find("Notes.json"), std::string::npos) << e;
}
