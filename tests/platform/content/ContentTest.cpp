// Content loading: object trees, links, templates with overrides, and errors that say where.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content.h"
#include "platform/log.h"
#include "platform/world.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Writes small JSON files into a temporary content folder, loads them and checks the objects,
// links and errors that come out. Mover and Row give the loader fields of several kinds to fill:
// numbers, an enum, links and lists. Fixture registers Mover and sets the root before a test loads
// anything. A test then writes its files and calls Load, which gives an inactive template or null.
// It goes on to copy the template with Instantiate, inspect it directly, or collect the problems
// with takeErrors.
enum class Kind { Ground, Wall, Ceil };

}  // namespace

// These are the words the JSON uses for the enum, listed in the order of its values. Text outside
// the list, such as "Roof", is a load error, and so is a number.
ENGINE_ENUM_NAMES(Kind, "Ground", "Wall", "Ceil");

namespace {

// A plain struct can be a list element as long as it has Fields. The volume may be left out of the
// JSON, as the first row of kHero does.
struct Row {
    std::string clip;
    float volume = 1;
    void Fields(FieldVisitor& v) {
        v.field("clip", clip);
        v.field("volume", volume);
    }
};

// Test component with one field for each kind of value the loader has to read. Its class name is
// what "type" and the override keys refer to.
class Mover final : public Component {
    ENGINE_COMPONENT(Mover)
public:
    float speed = 10;
    Kind kind = Kind::Ground;
    // In JSON a link is text: a path such as "Body/Chest" for an object, or the name of an object
    // whose Mover is meant. A path that finds nothing is an error.
    Ref<Object> chest;
    Ref<Mover> buddy;
    std::vector<Row> rows;
    std::vector<Vector3> points;
    // The names given here are the JSON keys and also the second half of an error's field, as in
    // "Mover.speed". Renaming one changes both the files and the expected errors.
    void Fields(FieldVisitor& v) override {
        v.field("speed", speed);
        v.field("kind", kind);
        v.field("chest", chest);
        v.field("buddy", buddy);
        v.field("rows", rows);
        v.field("points", points);
    }
};

// Every fixture of one process uses the same folder, so removing it at the end is what gives the
// next table row an empty start.
struct Fixture {
    fs::path dir = fs::temp_directory_path() / ("tether-content-" + std::to_string(::getpid()));
    World world;
    Fixture() {
        fs::create_directories(dir / "Characters");
        fs::create_directories(dir / "Levels");
        // Has to come before the first Load: a type that is not registered is an error, as the
        // "Rocket" row shows.
        world.content().registry().Add<Mover>();
        world.content().setRoot(dir);
    }
    ~Fixture() { fs::remove_all(dir); }
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before a Load follows. The folder must exist already, because a stream does not create one.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir / rel) << text;
    }
};

// Shared by several tests, which expect its exact values: kind Wall, two rows, two points and the
// chest at height 1.2. The chest sits two levels down so that links and overrides have to follow a
// path.
const char* kHero = R"({
  "name": "Hero", "tag": "Player",
  "components": [ { "type": "Mover", "speed": 10, "kind": "Wall", "chest": "Body/Chest",
                    "rows": [ { "clip": "a.wav" }, { "clip": "b.wav", "volume": 0.5 } ],
                    "points": [[0,1,0],[2,3,0]] } ],
  "children": [ { "name": "Body", "children": [ { "name": "Chest", "position": [0, 1.2, 0] } ] } ]
})";

}  // namespace

// An override key is a path from the placed object, with "" for the object itself. Only the named
// fields change: speed becomes 12 while kind stays Wall. Hero's "Body/Chest" is looked up below
// Hero, but Enemy's "Hero" is looked up in the level.
TEST(Content, TemplatesPlacedWithOverridesAndLinksResolvedInTheirOwnScope) {
    Fixture f;
    f.write("Characters/Hero.json", kHero);
    f.write("Levels/Level1.json", R"({
      "name": "Level1",
      "children": [
        { "template": "Characters/Hero", "name": "Hero", "position": [3, 0, 0],
          "overrides": { "": { "Mover": { "speed": 12 } }, "Body/Chest": { "active": false } } },
        { "name": "Enemy", "layer": "Wall", "components": [ { "type": "Mover", "buddy": "Hero" } ] }
      ] })");
    // Load gives the shared template; the checks on links and overrides below use a copy made from
    // it.
    Object* tpl = f.world.content().Load("Levels/Level1");
    ASSERT_NE(tpl, nullptr);
    EXPECT_FALSE(tpl->activeInHierarchy()) << "templates stay inactive";
    Object* level = f.world.Instantiate(*tpl, nullptr);
    Object* hero = level->Find("Hero");
    ASSERT_NE(hero, nullptr);
    auto* m = hero->GetComponent<Mover>();
    EXPECT_EQ(m->speed, 12);
    EXPECT_EQ(m->kind, Kind::Wall);
    EXPECT_EQ(hero->tag(), "Player");
    EXPECT_EQ(hero->localPosition(), (Vector3{3, 0, 0}));
    EXPECT_EQ(m->chest.get(), hero->Find("Body/Chest")) << "links point into the copy";
    EXPECT_FALSE(hero->Find("Body/Chest")->activeSelf());
    ASSERT_EQ(m->rows.size(), 2u);
    EXPECT_EQ(m->rows[1].volume, 0.5f);
    EXPECT_EQ(m->points[1], (Vector3{2, 3, 0}));
    Object* enemy = level->Find("Enemy");
    // The link has to lead to the Mover of the copied Hero in the same level and not back into the
    // template.
    EXPECT_EQ(enemy->GetComponent<Mover>()->buddy.get(), m);
    EXPECT_EQ(enemy->layer(), f.world.content().layers().NameToLayer("Wall"));
    EXPECT_EQ(f.world.content().Load("Levels/Level1"), tpl) << "loaded once";
}

// Runner's own override sets speed 4 on the Mover it got from Hero and then adds a second Mover
// with speed 1. The level's speed 7 lands on that second one, since it applies after Runner is
// complete. Runner therefore ends with 4 and 7, and Plain, which has no overrides in the level,
// with 4 and 1.
TEST(Content, OverridesOfATemplateThatPlacesAnotherApplyAfterItsOwn) {
    Fixture f;
    f.write("Characters/Hero.json", kHero);
    // A kind built on the figure: adds a component and a child, and sets a field of the figure's.
    f.write("Characters/Runner.json", R"({
      "template": "Characters/Hero", "name": "Runner",
      "overrides": { "": { "Mover": { "speed": 4 },
                           "components": [ { "type": "Mover", "speed": 1, "kind": "Wall" } ],
                           "children": [ { "name": "Hat" } ] } } })");
    f.write("Levels/Level1.json", R"({
      "name": "Level1",
      "children": [
        { "template": "Characters/Runner", "name": "Runner", "position": [2, 0, 0],
          "overrides": { "": { "Mover": { "speed": 7 } }, "Hat": { "active": false },
                         "Body/Chest": { "position": [0, 2, 0] } } },
        { "template": "Characters/Runner", "name": "Plain", "position": [-2, 0, 0] }
      ] })");
    Object* tpl = f.world.content().Load("Levels/Level1");
    ASSERT_NE(tpl, nullptr);
    // Turns each load error into a test failure that carries its text, so a broken file explains
    // itself.
    for (auto& e : f.world.content().takeErrors()) ADD_FAILURE() << e.text();
    Object* level = f.world.Instantiate(*tpl, nullptr);
    struct Case {
        const char* object;
        float firstSpeed, addedSpeed, chestY;
        bool hat;
    };
    // Plain is the control: its chest height of 1.2 and its active hat show that the overrides of
    // one placement do not leak into another.
    for (const Case& c : {Case{"Runner", 4, 7, 2, false}, Case{"Plain", 4, 1, 1.2f, true}}) {
        SCOPED_TRACE(c.object);
        Object* o = level->Find(c.object);
        ASSERT_NE(o, nullptr);
        auto movers = o->GetComponents<Mover>();
        // Must hold before the indexing below. The order matters too: the Mover from Hero comes
        // first and the added one second.
        ASSERT_EQ(movers.size(), 2u);
        EXPECT_EQ(movers[0]->speed, c.firstSpeed) << "the figure's own, set by the kind";
        EXPECT_EQ(movers[1]->speed, c.addedSpeed) << "the kind's, set by the level";
        EXPECT_EQ(movers[1]->kind, Kind::Wall);
        EXPECT_FLOAT_EQ(o->Find("Body/Chest")->localPosition().y, c.chestY);
        ASSERT_NE(o->Find("Hat"), nullptr);
        EXPECT_EQ(o->Find("Hat")->activeSelf(), c.hat);
    }
}

// Rig has no component at all; Hero adds the Mover through an override. A level that places Hero
// must still be able to override that Mover, while a class the object lacks must be reported.
TEST(Content, OverridesReachAComponentThatATemplateAddsToItsOwnTemplate) {
    // A character made of a bare rig template plus its component, as the shipped hero is.
    Fixture f;
    f.write("Characters/Rig.json", R"({ "name": "Rig", "tag": "Player",
      "children": [ { "name": "Body", "children": [ { "name": "Chest" } ] } ] })");
    f.write("Characters/Hero.json", R"({ "template": "Characters/Rig", "name": "Hero",
      "overrides": { "": { "components": [ { "type": "Mover", "speed": 10, "kind": "Ground", "chest": "Body/Chest" } ] } } })");
    f.write("Levels/Level1.json", R"({ "name": "Level1", "children": [
        { "template": "Characters/Hero", "name": "OnAWall", "overrides": { "": { "Mover": { "kind": "Wall" } } } },
        { "template": "Characters/Hero", "name": "Plain" },
        { "template": "Characters/Hero", "name": "Wrong", "overrides": { "": { "Missing": { "speed": 1 } } } } ] })");
    Object* tpl = f.world.content().Load("Levels/Level1");
    std::vector<std::string> errors;
    for (auto& e : f.world.content().takeErrors()) errors.push_back(e.text());
    // Exactly one error: the "Missing" override is refused, and the Mover override of OnAWall
    // raises nothing.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("field 'Missing': the object has no component of this class"), std::string::npos) << errors[0];
    ASSERT_EQ(tpl, nullptr) << "a file with an error loads nothing";
    // The same level without the wrong placement, under a new name, to show that the other two
    // were fine.
    f.write("Levels/Level2.json", R"({ "name": "Level2", "children": [
        { "template": "Characters/Hero", "name": "OnAWall", "overrides": { "": { "Mover": { "kind": "Wall" } } } },
        { "template": "Characters/Hero", "name": "Plain" } ] })");
    Object* level = f.world.content().Load("Levels/Level2");
    ASSERT_NE(level, nullptr);
    // Reads the loaded template directly, without making a copy first.
    EXPECT_EQ(level->Find("OnAWall")->GetComponent<Mover>()->kind, Kind::Wall);
    EXPECT_EQ(level->Find("OnAWall")->GetComponent<Mover>()->speed, 10) << "the other fields stay";
    EXPECT_EQ(level->Find("Plain")->GetComponent<Mover>()->kind, Kind::Ground) << "the template itself is unchanged";
}

// Each row breaks one thing. The expected object path leaves out the root, so A below B is "B/A"
// and not "L/B/A". The field is the class and key, with an index for a list element: "points[0]"
// is the pair where three numbers are needed. An unknown type is named by its place,
// "components[0]".
TEST(Content, ErrorsNameTheFileTheObjectAndTheFieldAndLoadNothing) {
    struct Case {
        const char* json;
        const char* object;
        const char* field;
    };
    const Case cases[] = {
        {R"({"name":"L","children":[{"name":"A","components":[{"type":"Mover","speed":"fast"}]}]})", "A", "Mover.speed"},
        {R"({"name":"L","children":[{"name":"A","components":[{"type":"Mover","sped":3}]}]})", "A", "Mover.sped"},
        {R"({"name":"L","children":[{"name":"A","components":[{"type":"Mover","points":[[1,2]]}]}]})", "A",
         "Mover.points[0]"},
        {R"({"name":"L","children":[{"name":"A","components":[{"type":"Mover","chest":"Nope"}]}]})", "A",
         "Mover.chest"},
        {R"({"name":"L","children":[{"name":"A","components":[{"type":"Mover","kind":"Roof"}]}]})", "A", "Mover.kind"},
        {R"({"name":"L","children":[{"name":"A","components":[{"type":"Rocket"}]}]})", "A", "components[0]"},
        {R"({"name":"L","children":[{"name":"B","children":[{"name":"A","position":[1,2]}]}]})", "B/A", "position"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.write("Levels/Bad.json", c.json);
        // The capture has to exist before Load, or the messages checked at the end would be
        // missed.
        LogCapture log;
        EXPECT_EQ(f.world.content().Load("Levels/Bad"), nullptr) << c.json;
        auto errors = f.world.content().takeErrors();
        // Stops here if nothing was reported, since the next lines read the first error.
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_EQ(errors[0].file, "Levels/Bad.json");
        EXPECT_EQ(errors[0].objectPath, c.object) << c.json;
        EXPECT_EQ(errors[0].field, c.field) << c.json;
        EXPECT_FALSE(log.lines().empty()) << "load errors are logged";
    }
}

// Four ways to fail: no such file, text that is not JSON, a name that leads out of the folder, and
// a template that places itself. The last must end with an error and not recurse without end.
TEST(Content, MissingBrokenAndEscapingResourcesFailCleanly) {
    Fixture f;
    f.write("Levels/Broken.json", "{ not json");
    f.write("Characters/Loop.json", R"({"name":"Loop","children":[{"template":"Characters/Loop"}]})");
    LogCapture log;
    EXPECT_EQ(f.world.content().Load("Levels/Missing"), nullptr);
    EXPECT_EQ(f.world.content().Load("Levels/Broken"), nullptr);
    EXPECT_EQ(f.world.content().Load("../etc/passwd"), nullptr);
    EXPECT_EQ(f.world.content().Load("Characters/Loop"), nullptr);
    // One line for each of the four loads, so no failure goes unlogged and none is logged twice.
    EXPECT_EQ(log.lines().size(), 4u);
}

namespace {

// Repeats open and close around inner: depth 2 with "[", "1" and "]" gives "[[1]]", and depth 0
// gives inner alone.
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

}  // namespace

// The expected object is matched as part of the path, so "" fits any path. An object without a
// usable name appears as "Object", and an unnamed placement as its index and template, such as
// "children[0] (Characters/Hero)".
TEST(Content, FieldsOfTheWrongKindOrShapeAreErrorsThatSayWhereNeverExceptions) {
    struct Case {
        std::string json;
        const char* object;
        const char* field;
    };
    // Well-formed JSON in which the depth alone is wrong: 100 objects, each inside the child list
    // of the one before.
    const std::string deepObjects =
        R"({"name":"L","children":[)" + Nested(100, R"({"name":"N","children":[)", "{}", "]}") + "]}";
    // The large numbers are valid JSON but do not fit their fields: 1e39 and 1e300 are beyond the
    // largest float, about 3.4e38, and 4294967296 is 2 to the 32nd, which would wrap to 0 in 32
    // bits.
    const Case cases[] = {
        {R"({"name":"L","children":[{"name":7}]})", "Object", "name"},
        {R"({"name":["x"],"children":[]})", "Object", "name"},
        {R"({"name":"L","children":[{"name":"A","components":[{"type":12}]}]})", "A", "components[0]"},
        {R"({"name":"L","children":[{"template":"Characters/Hero","overrides":{"":{"Mover":3}}}]})", "children[0] (Characters/Hero)",
         "overrides.Mover"},
        {R"({"name":"L","children":[{"template":"Characters/Odd","overrides":{"":{"Mover":{"speed":1}}}}]})", "children[0] (Characters/Odd)",
         "Mover"},
        {R"({"name":"L","children":[{"template":"Characters/Hero","overrides":{"":{"children":5}}}]})", "children[0] (Characters/Hero)",
         "overrides.children"},
        {R"({"name":"L","children":[{"name":"A","components":[{"type":"Mover","speed":1e300}]}]})", "A", "Mover.speed"},
        {R"({"name":"L","children":[{"name":"A","components":[{"type":"Mover","kind":7}]}]})", "A", "Mover.kind"},
        {R"({"name":"L","children":[{"name":"A","layer":4294967296}]})", "A", "layer"},
        {R"({"name":"L","children":[{"name":"A","scale":1e300}]})", "A", "scale"},
        {R"({"name":"L","children":[{"name":"A","scale":[1,1e39,1]}]})", "A", "scale"},
        {R"({"name":"L","children":[3]})", "", "children[0]"},
        {R"({"name":"L","children":[{"template":"../outside"}]})", "children[0] (../outside)", "template"},
        {R"({"name":"L","children":[{"template":"/etc/passwd"}]})", "children[0] (/etc/passwd)", "template"},
        {R"({"name":"L","children":[{"template":"Characters/Folder"}]})", "children[0] (Characters/Folder)", "template"},
        // What a template instance does not apply is an error, not silently dropped.
        {R"({"name":"L","children":[{"template":"Characters/Hero","components":[{"type":"Mover"}]}]})",
         "children[0] (Characters/Hero)", "components"},
        {R"({"name":"L","children":[{"template":"Characters/Hero","children":[]}]})", "children[0] (Characters/Hero)",
         "children"},
        {R"({"name":"L","children":[{"name":"H","template":"Characters/Hero","colour":1}]})", "H", "colour"},
        {deepObjects, "", "children[0]"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.write("Characters/Hero.json", kHero);
        // A template whose objects carry a non-text name and type: overrides must not trip on them.
        f.write("Characters/Odd.json", R"({"name":"Odd","components":[{"type":5}],"children":[{"name":1}]})");
        // A folder with the name of a template file, so that the lookup finds something that
        // exists but cannot be read as a file.
        fs::create_directories(f.dir / "Characters" / "Folder.json");
        f.write("Levels/Bad.json", c.json);
        LogCapture log;
        // The message shows the first 200 characters, because the deep row runs to more than two
        // thousand.
        EXPECT_EQ(f.world.content().Load("Levels/Bad"), nullptr) << c.json.substr(0, 200);
        auto errors = f.world.content().takeErrors();
        ASSERT_FALSE(errors.empty()) << c.json.substr(0, 200);
        // The wanted error may stand anywhere in the list, and its file may be the level or a
        // template, so the loop looks for one that fits in all parts.
        bool found = false;
        for (auto& e : errors)
            found = found || (e.file.find(".json") != std::string::npos && e.field == c.field &&
                              e.objectPath.find(c.object) != std::string::npos);
        EXPECT_TRUE(found) << c.json.substr(0, 200) << "\nfirst error: " << errors[0].text();
    }
}

// The text column also selects the setup: empty makes a folder, "-" makes nothing, and anything
// else becomes the file's content. The cut text is 27 characters long, so the parser runs out at
// column 28.
TEST(Content, FilesThatAreMissingFoldersOrTooDeepAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        std::string text;  // empty: a folder of that name
        const char* reason;
    };
    const Case cases[] = {
        {"Levels/Deep", Nested(5000, "[", "1", "]"), "nested deeper than"},
        {"Levels/DeepObject", Nested(5000, R"({"a":)", "1", "}"), "nested deeper than"},
        {"Levels/Folder", "", "a folder, not a file"},
        {"Levels/Cut", R"({"name": "L", "children": [)", "line 1, column 28"},
        {"Levels/None", "-", "file not found"},
    };
    for (const Case& c : cases) {
        Fixture f;
        if (c.text.empty()) fs::create_directories(f.dir / (std::string(c.name) + ".json"));
        else if (c.text != "-") f.write(std::string(c.name) + ".json", c.text);
        LogCapture log;
        EXPECT_EQ(f.world.content().Load(c.name), nullptr) << c.name;
        auto errors = f.world.content().takeErrors();
        // One error and no more: a file that cannot be read or parsed must not bring further
        // errors after it.
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_EQ(errors[0].file, std::string(c.name) + ".json");
        EXPECT_NE(errors[0].message.find(c.reason), std::string::npos) << errors[0].text();
        std::vector<LoadError> textErrors;
        // The same text must fail for the same reason when it is parsed without a file. The folder
        // row and the row without a file have no text to try.
        if (!c.text.empty() && c.text != "-") {
            EXPECT_EQ(f.world.content().BuildText(c.text, "text", nullptr, textErrors), nullptr);
            ASSERT_EQ(textErrors.size(), 1u);
            EXPECT_NE(textErrors[0].message.find(c.reason), std::string::npos) << textErrors[0].text();
        }
    }
}

// Names are judged without making any file. A ".." between slashes is refused even where the path
// would end inside the folder, as in "A/..", but dots within a name, as in "a..b", are fine. Empty
// and absolute names are refused too.
TEST(Content, ResourceNamesResolveOnlyInsideTheContentFolder) {
    struct Case {
        const char* name;
        bool ok;
    };
    const Case cases[] = {
        {"Levels/Level1", true},   {"Audio/Kick_1.wav", true}, {"a..b/c", true},   {"", false},
        {"/etc/passwd", false},    {"../x", false},            {"A/../../x", false}, {"A/..", false},
        {"//tmp/x", false},
    };
    const fs::path root = "/content";
    for (const Case& c : cases) {
        std::string error;
        auto file = ResolveResource(root, c.name, error);
        EXPECT_EQ(file.has_value(), c.ok) << c.name << ": " << error;
        // The result is the root joined with the name as given, with no extension added at this
        // step.
        if (file) EXPECT_EQ(*file, root / c.name);
        else EXPECT_FALSE(error.empty()) << c.name;
    }
}

// Wall, Rope and their pair are valid, and each of the other entries is wrong in its own way. One
// bad entry must not cost the valid ones.
TEST(Content, BadLayerSettingsAreNamedAndSkippedWhileTheRestApplies) {
    Fixture f;
    fs::create_directories(f.dir / "settings");
    f.write("settings/layers.json", R"({"layers": {"Wall": 8, "Glass": 40, "Water": "4", "Rope": 12},
        "ignoreCollisions": [["Wall", "Rope"], ["Wall"], ["Wall", "Nowhere"]]})");
    LogCapture log;
    // Fixture has already set this root, but before the settings file existed. Setting it again
    // reads the file, and the log capture is in place by then.
    f.world.content().setRoot(f.dir);
    auto& layers = f.world.content().layers();
    EXPECT_EQ(layers.NameToLayer("Rope"), 12);
    // 8 and 12 are Wall and Rope. Their pair is applied although the two pairs after it are
    // refused.
    EXPECT_FALSE(layers.Collides(8, 12));
    // -1 is the answer for a name that has no layer, so the refused Glass was not stored.
    EXPECT_EQ(layers.NameToLayer("Glass"), -1);
    // Each refused entry needs its own message with the file and the field. The pairs are named by
    // index: [1] has a single name and [2] a layer that is not defined.
    for (const char* field : {"layers.Glass", "layers.Water", "ignoreCollisions[1]", "ignoreCollisions[2]"}) {
        bool found = false;
        for (auto& l : log.lines())
            found = found || (l.text.find("settings/layers.json: field '" + std::string(field) + "':") != std::string::npos);
        EXPECT_TRUE(found) << field;
    }
}
