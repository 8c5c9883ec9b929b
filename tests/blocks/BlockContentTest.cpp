// The block templates under content/Blocks load and check clean; the content check names the file,
// the object and the field of bad block data; and the block kinds whose plain names other
// components use are registered under their own content names.
#include <gtest/gtest.h>

#include <filesystem>

#include "BlocksFixture.h"
#include "app/ContentCheck.h"
#include "blocks/Button.h"
#include "blocks/Saw.h"
#include "platform/ui.h"
#include "weapons/toilet/Saw.h"

using namespace blockstest;

// Walks the templates on disk instead of a fixed list, so a new JSON file in the folder is covered
// without touching this test.
TEST_F(BlockRoom, EveryBlockTemplateLoadsAndChecksClean) {
    const std::filesystem::path dir = std::filesystem::path(TETHER_CONTENT_DIR) / "Blocks";
    int checked = 0;
    // Not recursive: a template in a subfolder of Blocks is not visited.
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        // Load takes names relative to the content root and without extension, so
        // .../Blocks/Saw.json becomes "Blocks/Saw".
        const std::string resource = "Blocks/" + entry.path().stem().string();
        SCOPED_TRACE(resource);
        engine::Object* o = Place(resource.c_str());
        ASSERT_NE(o, nullptr);
        // A template without components would have nothing to validate and would pass the next
        // loop unseen.
        EXPECT_FALSE(o->GetComponentsInChildren<engine::Component>(true).empty());
        for (auto& e : ValidationErrors(*o)) ADD_FAILURE() << e;
        ++checked;
    }
    // An empty folder would run no iteration and pass, so at least one template must have been
    // checked.
    EXPECT_GT(checked, 0);
}

TEST_F(BlockRoom, TheContentCheckNamesEachBadBlockFieldOfAFixture) {
    // A world of its own, because its content root points at the broken fixtures, while load
    // errors left in the room's `w` would fail TearDown.
    engine::World check;
    RegisterAllComponents(check.content().registry());
    check.content().setRoot(std::filesystem::path(TETHER_CONTENT_DIR) / ".." / "tests" / "fixtures" / "blocks");
    ContentCheckResult result = CheckContent(check, {});
    EXPECT_EQ(result.filesChecked, 1);
    // Matched as substrings. The last two stop after the field name, which leaves the wording of
    // the message free.
    const char* expected[] = {
        "object 'BadBlocks/ButtonA': Blocks.Button: block: the chain of buttons loops back",
        "object 'BadBlocks/ButtonB': Blocks.Button: block: the chain of buttons loops back",
        "object 'BadBlocks/Stuck': MovableBlock: positions: needs at least one waypoint",
        "object 'BadBlocks/Frozen': MovableBlock: speed: must be above 0",
        "object 'BadBlocks/Flicker': Laser: cycle:",
        "object 'BadBlocks/Harmless': SpikeTrap: collider:",
    };
    for (const char* e : expected) {
        bool found = false;
        // The message and the file name must stand in the same error line.
        for (auto& line : result.errors) found = found || (line.find(e) != std::string::npos &&
                                                          line.find("BadBlocks.json") != std::string::npos);
        EXPECT_TRUE(found) << e;
    }
    // Together with the loop above, the equal count rules out extra errors.
    EXPECT_EQ(result.errors.size(), std::size(expected)) << "nothing else is reported";
}

TEST_F(BlockRoom, BlockKindsWithTakenNamesHaveTheirOwnContentNames) {
    const engine::ComponentRegistry& r = w.content().registry();
    // Lambdas without captures convert to this plain function pointer, so each row carries its own
    // type test.
    struct Case {
        const char* name;
        bool (*is)(const engine::Component*);
    };
    const Case cases[] = {
        {"Blocks.Saw", [](const engine::Component* c) { return dynamic_cast<const Blocks::Saw*>(c) != nullptr; }},
        {"Saw", [](const engine::Component* c) {
             return dynamic_cast<const Weapons::Toilet::Saw*>(c) != nullptr;
         }},
        {"Blocks.Button",
         [](const engine::Component* c) { return dynamic_cast<const Blocks::Button*>(c) != nullptr; }},
        {"Button", [](const engine::Component* c) { return dynamic_cast<const engine::Button*>(c) != nullptr; }},
    };
    for (const Case& c : cases) {
        auto made = r.Create(c.name);
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_TRUE(c.is(made.get())) << c.name;
        // The created component must also report the name it was asked for by, not just have the
        // right type.
        EXPECT_EQ(made->typeName(), c.name);
    }
}
