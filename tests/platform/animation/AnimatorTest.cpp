// The animation state machine: cross-fade and restart rules, clip lookup, playback on scaled
// time, bone posing with rig prefixes, and the controller reader's errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/tasks.h"
#include "platform/world.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

// Plays small clips on a two-bone figure by running whole frames at 60 per second, then reads back
// the state, its normalized time and the bones' local transforms. Most tests share one controller
// text, parsed by Rig without any file; the last test writes controller files to disk to check how
// they are read and shared. Expected values follow from frame counts: 24 frames are 0.4 s, which
// is half of Attack's 0.8 s. Frame counts and clip lengths therefore have to be changed together.
constexpr float kFrame = 1.0f / 60.0f;

// Counts matching lines, not matches: a line that holds the text twice adds one.
int linesWith(const LogCapture& log, const std::string& part) {
    int n = 0;
    for (auto& l : log.lines()) n += l.text.find(part) != std::string::npos;
    return n;
}

// Idle loops over 1 s; Attack (0.8 s) swings "Arm" from 0 to 90 degrees about x, Hold swings it
// there and keeps it; "Still" is a
// state without a clip; the clip "Spare" belongs to no state of its own name.
const char* kController = R"({
  "defaultState": "Idle",
  "states": ["Idle", "Attack", "Walk", "Hold", { "name": "Still", "clip": "" }, { "name": "Alias", "clip": "Spare" }],
  "clips": [
    { "name": "Idle", "length": 1.0, "loop": true,
      "bones": { "Arm": { "rotation": [[0, 0, 0, 0], [0.5, 0, 0, 10], [1.0, 0, 0, 0]] } } },
    { "name": "Attack", "length": 0.8, "interpolation": "linear",
      "bones": { "Arm": { "rotation": [[0, 0, 0, 0], [0.8, 90, 0, 0]] },
                 "Hips": { "position": [[0, 0, 1, 0], [0.8, 0, 2, 0]] } } },
    { "name": "Walk", "length": 0.5, "loop": true,
      "bones": { "Arm": { "rotation": [[0, 0, 0, 0], [0.25, 20, 0, 0], [0.5, 0, 0, 0]] } } },
    { "name": "Hold", "length": 1.0,
      "bones": { "Arm": { "rotation": [[0, 0, 0, 0], [0.5, 90, 0, 0], [1.0, 90, 0, 0]] } } },
    { "name": "Spare", "length": 0.3 }
  ]
})";

// A figure with the bones "rig:Hips" and "rig:Arm", while the controller's tracks say "Hips" and
// "Arm", so posing works only if the prefix is looked past. The rest pose is hips at y 1 and the
// arm unturned.
struct Rig {
    World world;
    Object* root = nullptr;
    Object* hips = nullptr;
    Object* arm = nullptr;
    Animator* animator = nullptr;

    Rig() {
        root = world.CreateObject("Figure");
        hips = world.CreateObject("rig:Hips", root);
        hips->setLocalPosition({0, 1, 0});
        arm = world.CreateObject("rig:Arm", hips);
        animator = root->AddComponent<Animator>();
        std::vector<std::string> errors;
        auto c = AnimatorController::Parse(kController, "Test.json", errors);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        animator->SetController(c);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    float armPitch() const {
        // Angle of the arm's rotation (all clips here turn it about x only).
        Quaternion q = arm->localRotation();
        // A turn by t about x has x = sin(t/2) and w = cos(t/2), so twice their atan2 gives t
        // back. At 90 degrees both are about 0.707, atan2 gives 45, and doubling gives 90.
        return 2.0f * std::atan2(q.x, q.w) * kRad2Deg;
    }
};

}  // namespace

TEST(Animator, ClipLengthsByName) {
    Rig r;
    struct Row {
        const char* name;
        float length;
        bool clip;
    };
    const Row rows[] = {
        {"Idle", 1.0f, true},   {"Attack", 0.8f, true}, {"Spare", 0.3f, true},
        {"Still", 0.0f, false},  // a state without a clip: length 0 wherever a wait measures it
        {"Alias", 0.0f, false},  // lookup is by clip name, not by state
        {"Missing", 0.0f, false},
    };
    // Length and clip are checked apart, since a length of 0 alone does not tell whether a clip
    // was found.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FLOAT_EQ(r.animator->GetClipLength(row.name), row.length);
        EXPECT_EQ(r.animator->GetClip(row.name) != nullptr, row.clip);
    }
}

TEST(Animator, CrossFadeAndRestartRules) {
    // Each row: Attack is current and 0.4 s (half of it) in; then one call.
    struct Row {
        const char* what;
        std::function<void(Animator&)> call;
        const char* state;
        float normalizedTime;
        bool fading;
    };
    // Two forms are compared. The short one leaves a state that is already current alone; the one
    // with layer and offset starts it again at that offset. A blend of 0 switches at once, so no
    // transition is left running.
    const Row rows[] = {
        {"same state: ignored", [](Animator& a) { a.CrossFade("Attack", 0.25f); }, "Attack", 0.5f, false},
        {"layer form restarts a playing state", [](Animator& a) { a.CrossFade("Attack", 0.25f, 0, 0.0f); },
         "Attack", 0.0f, true},
        {"layer form starts at the offset", [](Animator& a) { a.CrossFade("Attack", 0.0f, 0, 0.75f); }, "Attack",
         0.75f, false},
        {"default layer -1 is layer 0", [](Animator& a) { a.CrossFade("Attack", 0.0f, -1, 0.25f); }, "Attack",
         0.25f, false},
        {"another state", [](Animator& a) { a.CrossFade("Walk", 0.25f); }, "Walk", 0.0f, true},
        {"a state without clip", [](Animator& a) { a.CrossFade("Still", 0.25f); }, "Still", 0.0f, true},
        {"unknown state changes nothing", [](Animator& a) { a.CrossFade("Nope", 0.25f); }, "Attack", 0.5f, false},
        {"unknown layer changes nothing", [](Animator& a) { a.CrossFade("Walk", 0.25f, 3, 0.0f); }, "Attack", 0.5f,
         false},
        {"non-finite blend counts as none", [](Animator& a) { a.CrossFade("Walk", NAN); }, "Walk", 0.0f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new rig for each row, since the calls change the state that the next row would start
        // from.
        Rig r;
        EXPECT_EQ(r.animator->currentStateName(), "Idle") << "the default state plays from the start";
        r.animator->CrossFade("Attack", 0.0f);
        r.frames(24);  // 0.4 s
        // Makes sure of the starting point first: 0.4 s of 0.8 s is 0.5, the value that the rows
        // which change nothing expect to find again.
        ASSERT_NEAR(r.animator->currentNormalizedTime(), 0.5f, 1e-3f);
        row.call(*r.animator);
        EXPECT_EQ(r.animator->currentStateName(), row.state);
        EXPECT_NEAR(r.animator->currentNormalizedTime(), row.normalizedTime, 1e-3f);
        EXPECT_EQ(r.animator->isInTransition(), row.fading);
    }
}

// Both forms of CrossFade share the memory of reported names: "Nope" is asked for twice, once
// through each form, and gives one line, while "Other" still gets its own.
TEST(Animator, UnknownStateIsLoggedOncePerName) {
    Rig r;
    LogCapture log;
    r.animator->CrossFade("Nope", 0.25f);
    r.animator->CrossFade("Nope", 0.25f, 0, 0.0f);
    r.animator->CrossFade("Other", 0.25f);
    EXPECT_EQ(linesWith(log, "\"Nope\""), 1);
    EXPECT_EQ(linesWith(log, "\"Other\""), 1);
    EXPECT_EQ(r.animator->currentStateName(), "Idle");
}

TEST(Animator, PosesPrefixedBonesAndHoldsTheLastFrame) {
    Rig r;
    r.animator->CrossFade("Attack", 0.0f);
    r.frames(24);  // halfway through a linear 0 -> 90 swing
    EXPECT_NEAR(r.armPitch(), 45.0f, 0.5f) << "the track \"Arm\" poses the bone \"rig:Arm\"";
    // The track runs from y 1 to y 2, so halfway is 1.5. Its keys replace the rest position; added
    // to the rest height of 1 they would give 2.5.
    EXPECT_NEAR(r.hips->localPosition().y, 1.5f, 1e-3f);
    r.frames(60);  // well past the end of a clip that does not loop
    EXPECT_NEAR(r.armPitch(), 90.0f, 0.01f);
    // Time runs on after the pose stops: 84 frames are 1.4 s, or 1.75 lengths of Attack.
    EXPECT_GT(r.animator->currentNormalizedTime(), 1.0f);
    // A state whose clip does not animate a bone puts it back in its rest pose.
    r.animator->CrossFade("Still", 0.0f);
    r.frames(1);
    EXPECT_NEAR(r.armPitch(), 0.0f, 0.01f);
    EXPECT_NEAR(r.hips->localPosition().y, 1.0f, 1e-4f);
}

// The blend argument is a share of the length of the state being left, not seconds, so the same
// 0.5 would last 0.5 s when leaving Idle, whose clip is 1 s long.
TEST(Animator, BlendLastsItsShareOfTheStateLeft) {
    Rig r;
    r.animator->CrossFade("Attack", 0.0f);
    // One second is past Attack's 0.8 s, so the arm stands still at 90 and the blend is the only
    // thing that moves it below.
    r.frames(60);  // holding 90 degrees
    r.animator->CrossFade("Still", 0.5f);  // half of Attack's 0.8 s: 0.4 s from 90 to rest
    r.frames(12);                          // 0.2 s
    EXPECT_TRUE(r.animator->isInTransition());
    EXPECT_NEAR(r.armPitch(), 45.0f, 1.0f);
    // 25 frames in all, one more than the 24 that make up 0.4 s, so rounding in the summed frame
    // times cannot leave the blend just short of its end.
    r.frames(13);
    EXPECT_FALSE(r.animator->isInTransition());
    EXPECT_NEAR(r.armPitch(), 0.0f, 0.01f);
}

TEST(Animator, SpeedScalesPlaybackAndRefusesNonFiniteValues) {
    Rig r;
    LogCapture log;
    r.animator->setSpeed(2.0f);
    r.animator->setSpeed(NAN);
    r.animator->setSpeed(INFINITY);
    EXPECT_FLOAT_EQ(r.animator->speed(), 2.0f);
    // One line for NAN and one for INFINITY; the valid 2.0 before them logs nothing and stays in
    // force.
    EXPECT_EQ(linesWith(log, "speed"), 2);
    r.animator->CrossFade("Attack", 0.0f);
    // 0.2 s at speed 2 moves the state on by 0.4 s, half of Attack.
    r.frames(12);  // 0.2 s at double speed
    EXPECT_NEAR(r.animator->currentNormalizedTime(), 0.5f, 1e-3f);
}

TEST(Animator, DisabledAnimatorLeavesItsBonesAlone) {
    Rig r;
    r.animator->CrossFade("Attack", 0.0f);
    r.frames(24);
    r.animator->setEnabled(false);
    r.arm->setLocalRotation(Quaternion::Euler(0, 0, 33));  // what a ragdoll would do
    r.frames(10);
    // Exact equality is meant: a single pose written in those ten frames would replace this turn
    // about z.
    EXPECT_EQ(r.arm->localRotation(), Quaternion::Euler(0, 0, 33));
    r.animator->setEnabled(true);
    r.frames(1);
    // The turn about z has no pitch, so anything above 45 shows that the clip poses the arm again.
    // If the state stood still while disabled, 25 frames in all give about 46.9 degrees.
    EXPECT_GT(r.armPitch(), 45.0f) << "posing resumes where the state stands";
}

TEST(Animator, WaitOnAClipUnderSlowMotionLastsTenTimesItsLength) {
    Rig r;
    r.world.time().timeScale = 0.1f;
    // A frame passes under the new scale before the real clock is read.
    r.frames(1);
    r.animator->CrossFade("Attack", 0.25f);
    double startReal = r.world.time().realtimeSinceStartup;
    // Negative means still waiting; the loop below ends once the coroutine writes a time here.
    double doneReal = -1;
    float normalizedAtDone = -1;
    // Everything the coroutine needs comes in as parameters, which are copied into its frame.
    // Captures would live in the lambda object, which would then have to outlast the coroutine.
    auto wait = [](World& w, Animator* a, double* done, float* at) -> Task {
        co_await Delay(w, a->GetClipLength("Attack"));
        *done = w.time().realtimeSinceStartup;
        *at = a->currentNormalizedTime();
    };
    Task t = wait(r.world, r.animator, &doneReal, &normalizedAtDone);
    // The wait should take 0.8 / 0.1 = 8 s, about 480 frames. The cap of 600 turns a wait that
    // does not end into a failure instead of a hang.
    for (int i = 0; i < 600 && doneReal < 0; ++i) r.frames(1);
    ASSERT_GE(doneReal, 0) << "the wait ended";
    EXPECT_NEAR(doneReal - startReal, 8.0, 2 * kFrame) << "0.8 s of game time at scale 0.1";
    // The state played on the same scaled clock: it has just reached its end.
    EXPECT_NEAR(normalizedAtDone, 1.0f, 0.01f);
}

TEST(Animator, ControllerErrorsNameTheFileAndField) {
    struct Row {
        const char* json;
        // A piece of the expected message, looked for in the first error; most rows give the path
        // to the bad field, some the complaint itself.
        const char* field;
    };
    const Row rows[] = {
        {R"({"clips": [{"name": "A", "length": 0}]})", "clips[0] (\"A\").length"},
        {R"({"clips": [{"name": "A", "length": 1, "bones": {"B": {"rotation": [[0.5, 1, 2]]}}}]})",
         "clips[0] (\"A\").bones.B.rotation[0]"},
        {R"({"clips": [{"name": "A", "length": 1, "bones": {"B": {"rotation": [[2, 0, 0, 0]]}}}]})",
         "lies outside the clip"},
        {R"({"clips": [{"name": "A", "length": 1, "bones": {"B": {"position": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}}}]})",
         "key times must rise"},
        {R"({"states": [{"name": "S", "clip": "Z"}]})", "states[0].clip: no clip named \"Z\""},
        {R"({"states": ["S", "S"]})", "a second state named \"S\""},
        {R"({"defaultState": "Q", "states": ["S"]})", "defaultState"},
        {R"({"clips": [{"name": "A", "length": 1, "speed": 2}]})", "clips[0].speed: no such clip key"},
        {R"({"clips": ["Animations/Clips/Nowhere"]})", "clips[0]: clip file"},
        {R"([1, 2])", "not a JSON object"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        std::vector<std::string> errors;
        // The last argument is a folder that does not exist, so the row that names a clip file
        // cannot find one by chance.
        auto c = AnimatorController::Parse(row.json, "Animations/Bad.json", errors, "/nonexistent");
        // Any error means no controller at all, not one with the bad part left out.
        EXPECT_EQ(c, nullptr);
        ASSERT_FALSE(errors.empty());
        // rfind with position 0 can match only at the start, so this asks that the message begins
        // with the file name.
        EXPECT_EQ(errors[0].rfind("Animations/Bad.json: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(row.field), std::string::npos) << errors[0];
    }
}

// Walk names no interpolation, unlike Attack with its "linear", so this covers the default curve:
// it may bend between keys but must meet each one.
TEST(Animator, SmoothClipsPassThroughTheirKeys) {
    Rig r;
    r.animator->CrossFade("Walk", 0.0f);
    r.frames(15);  // 0.25 s: the middle key of the cycle
    EXPECT_NEAR(r.armPitch(), 20.0f, 0.05f);
    r.frames(15);  // back at the start of the loop
    EXPECT_NEAR(r.armPitch(), 0.0f, 0.05f);
    // Normalized time counts loops instead of wrapping: after 30 frames, one 0.5 s cycle, it reads
    // 1 while the pose is back at 0.
    EXPECT_NEAR(r.animator->currentNormalizedTime(), 1.0f, 1e-3f);
}

// Hold has keys 0, 90, 90. A curve that carried its slope through the middle key would rise above
// 90 before coming back, so the highest pitch is taken over every frame and not just at the end.
TEST(Animator, SmoothCurvesDoNotOvershootAHold) {
    Rig r;
    r.animator->CrossFade("Hold", 0.0f);
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        r.frames(1);
        highest = std::max(highest, r.armPitch());
    }
    EXPECT_LT(highest, 90.01f);
    EXPECT_NEAR(r.armPitch(), 90.0f, 0.01f);
}

// Animators that name one controller file share what was read from it; a file that fails is
// reported by each animator that names it; a new content root reads its own files.
TEST(Animator, ControllerFilesAreReadOncePerContentRootAndShared) {
    // Both roots hold Animations/Figure.json with different contents, so a result remembered by
    // name alone would show up as the wrong clips after the switch.
    testsupport::TempDir dirA, dirB;
    for (auto* d : {&dirA, &dirB}) std::filesystem::create_directories(d->path() / "Animations");
    testsupport::WriteFile(dirA / "Animations/Figure.json", kController);
    testsupport::WriteFile(dirA / "Animations/Broken.json", R"({"states": 3})");
    testsupport::WriteFile(dirB / "Animations/Figure.json",
                           R"({"states": ["Only"], "clips": [{"name": "Only", "length": 2}]})");
    World world;
    world.content().setRoot(dirA.path());
    auto animatorFor = [&](const std::string& controller) {
        Object* o = world.CreateObject("Figure");
        o->SetActive(false);  // the controller is named before the animator wakes
        auto* a = o->AddComponent<Animator>();
        a->controller = controller;
        o->SetActive(true);
        return a;
    };
    Animator* first = animatorFor("Animations/Figure");
    Animator* second = animatorFor("Animations/Figure");
    // Checked first because two null controllers would also compare equal.
    ASSERT_NE(first->controllerData(), nullptr);
    EXPECT_EQ(first->controllerData(), second->controllerData());
    EXPECT_FLOAT_EQ(second->GetClipLength("Attack"), 0.8f);

    LogCapture log;
    // Two animators for each bad name: the second must report its failure again even though the
    // same name has just failed.
    for (const char* name : {"Animations/Broken", "Animations/Broken", "Animations/Missing", "Animations/Missing"})
        EXPECT_EQ(animatorFor(name)->controllerData(), nullptr) << name;
    EXPECT_EQ(linesWith(log, "Animator.controller:"), 4) << "every animator names its own failure";
    EXPECT_EQ(linesWith(log, "no controller file 'Animations/Missing.json'"), 2);

    world.content().setRoot(dirB.path());
    Animator* other = animatorFor("Animations/Figure");
    ASSERT_NE(other->controllerData(), nullptr);
    // "Attack" exists only in the first root's file, so finding it here would mean that the old
    // controller was handed out.
    EXPECT_FALSE(other->HasState("Attack"));
    EXPECT_FLOAT_EQ(other->GetClipLength("Only"), 2.0f);
}
