// The rig check: every state a kind's routines name has a clip of that name in the kind's rig.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "app/Registration.h"
#include "app/RigCheck.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/world.h"
#include "support/temp_dir.h"

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
}

}  // namespace

TEST(RigCheck, ShippedRigsHoldEveryStateTheirKindsName) {
    engine::World world;
    // The component types have to be in the registry before a rig is loaded, since a rig's file
    // names its components by type.
    RegisterAllComponents(world.content().registry());
    // GTEST_SKIP leaves the test body, so with one of these types absent none of the checks below
    // run and the test counts as skipped, not failed.
    for (const char* type : {"Rigidbody", "Joint", "MeshRenderer", "Outline"})
        if (!world.content().registry().Has(type))
            GTEST_SKIP() << type << " is not registered yet; the rigs cannot load";
    world.content().setRoot(TETHER_CONTENT_DIR);
    auto errors = CheckRigStates(world);
    EXPECT_TRUE(errors.empty()) << joined(errors);
    EXPECT_EQ(ShippedRigStates().size(), 12u);
    // The hero's table holds every built and fixed name once.
    auto hero = ShippedRigStates()[0];
    // The hero is read from entry 0, so its place at the front of the table is checked too.
    EXPECT_EQ(hero.kind, "Hero");
    EXPECT_EQ(hero.states.size(), 51u);
    // Compares each pair once: 51 names make 51 * 50 / 2 = 1275 comparisons, and a repeated name
    // fails.
    for (size_t i = 0; i < hero.states.size(); ++i)
        for (size_t j = i + 1; j < hero.states.size(); ++j) EXPECT_NE(hero.states[i], hero.states[j]);
}

TEST(RigCheck, ReportsEveryMissingRigAnimatorStateAndClip) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "Characters");
    std::filesystem::create_directories(dir / "Animations");
    // Idle and Attack have clips under their names, LookAround is a state with an empty clip, and
    // Cheer, asked for below, isn't here at all: two errors from one rig.
    testsupport::WriteFile(dir / "Animations/Thrower.json", R"({
        "states": ["Idle", "Attack", { "name": "LookAround", "clip": "" }],
        "clips": [{ "name": "Idle", "length": 1, "loop": true }, { "name": "Attack", "length": 1.2 }]})");
    testsupport::WriteFile(dir / "Characters/Thrower.json", R"({ "name": "Thrower",
        "components": [{ "type": "Animator", "controller": "Animations/Thrower" }] })");
    testsupport::WriteFile(dir / "Characters/Statue.json", R"({ "name": "Statue", "children": [] })");
    testsupport::WriteFile(dir / "Animations/Broken.json", R"({ "clips": [{ "name": "Idle", "length": -1 }] })");
    testsupport::WriteFile(dir / "Characters/Broken.json", R"({ "name": "Broken",
        "components": [{ "type": "Animator", "controller": "Animations/Broken" }] })");
    engine::World world;
    RegisterAllComponents(world.content().registry());
    world.content().setRoot(dir.path());

    static constexpr std::array<std::string_view, 4> kThrower = {"Idle", "Attack", "LookAround", "Cheer"};
    static constexpr std::array<std::string_view, 1> kIdleOnly = {"Idle"};
    const RigStates rigs[] = {
        {"Thrower", "Characters/Thrower", kThrower},
        {"Statue", "Characters/Statue", kIdleOnly},
        {"Ghost", "Characters/Ghost", kIdleOnly},
        {"Broken", "Characters/Broken", kIdleOnly},
    };
    auto errors = CheckRigStates(world, rigs);
    // Thrower gives two errors and the other three rigs one each, in table order. The assert ends
    // the test on another count, because the lines below index up to errors[4].
    ASSERT_EQ(errors.size(), 5u) << joined(errors);
    EXPECT_NE(errors[0].find("Characters/Thrower.json: Thrower waits on the state \"LookAround\", which has no clip"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("Thrower plays the state \"Cheer\""), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("Characters/Statue.json: the rig of Statue has no Animator"), std::string::npos)
        << errors[2];
    EXPECT_NE(errors[3].find("Characters/Ghost.json: the rig of Ghost is missing"), std::string::npos) << errors[3];
    EXPECT_NE(errors[4].find("Characters/Broken.json: Animator.controller 'Animations/Broken' does not load"),
              std::string::npos)
        << errors[4];
    // The animator's own check names the controller's file and field.
    engine::Validation v;
    // The character still loads although its controller doesn't, so its Animator is there to be
    // validated directly.
    world.content().Load("Characters/Broken")->GetComponent<engine::Animator>()->Validate(v);
    ASSERT_EQ(v.errors.size(), 1u);
    EXPECT_NE(v.errors[0].find("Animations/Broken.json: clips[0] (\"Idle\").length"), std::string::npos)
        << v.errors[0];

    // With the state and its clip added the same rig passes.
    testsupport::WriteFile(dir / "Animations/Thrower.json", R"({
        "clips": [{ "name": "Idle", "length": 1 }, { "name": "Attack", "length": 1.2 },
                  { "name": "LookAround", "length": 2 }, { "name": "Cheer", "length": 1 }]})");
    // A new world, so nothing the first one loaded before the file was rewritten can affect the
    // result.
    engine::World fresh;
    RegisterAllComponents(fresh.content().registry());
    fresh.content().setRoot(dir.path());
    // The span covers only the first entry, Thrower; the other three are still broken on disk. The
    // new controller lists no states, so its clips alone satisfy all four names.
    EXPECT_TRUE(CheckRigStates(fresh, std::span(rigs, 1)).empty());
}
