// The scripted input player: what a script file may say, and how its steps reach engine::Input.
#include <gtest/gtest.h>

#include "app/ScriptPlayer.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/world.h"

namespace {

// Parses a script that has to be refused and hands back the message; a script that gets through
// fails here, with its text shown.
std::string ParseError(const std::string& text) {
    std::string error;
    // Parse takes the script's text; the name s.json only serves to label the messages, and no
    // such file is written.
    auto p = ScriptPlayer::Parse(text, "s.json", error);
    EXPECT_FALSE(p.has_value()) << text;
    return error;
}

}  // namespace

TEST(ScriptPlayer, BrokenScriptsNameTheStepAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Messages are matched as substrings, so some leave out the file name or the end. In the last
    // two a shot at frame 10 holds the pointer through frame 14, 10 + 4, so a click at 14 is still
    // refused, as is a second shot at 12.
    const Case cases[] = {
        {"[1, 2]", "s.json: steps: expected a list of steps"},
        {"{\"steps\": [", "s.json: not valid JSON"},
        {R"({"steps": [{"press": [1, 2]}]})", "s.json: steps[0].frame: expected a whole number of 0 or more"},
        {R"({"steps": [{"frame": -1, "press": [1, 2]}]})", "steps[0].frame: expected a whole number"},
        {R"({"steps": [{"frame": 5, "press": [1, 2]}, {"frame": 4, "release": [1, 2]}]})",
         "s.json: steps[1].frame: goes back from 5"},
        {R"({"steps": [{"frame": 1, "press": [1, "a"]}]})", "s.json: steps[0].press: expected [x, y]"},
        {R"({"steps": [{"frame": 1, "press": [1, 2], "release": [1, 2]}]})", "steps[0]: expected exactly one of"},
        {R"({"steps": [{"frame": 1, "tap": [1, 2]}]})", "steps[0]: expected exactly one of"},
        {R"({"steps": [{"frame": 1, "click": ""}]})", "s.json: steps[0].click: expected an object path"},
        {R"({"steps": [{"frame": 1, "click": "A", "optional": 1}]})", "steps[0].optional: expected true or false"},
        {R"({"steps": [{"frame": 1, "drag": [1, 2], "speed": 3}]})", "s.json: steps[0].speed: no such step field"},
        {R"({"steps": [{"frame": 1, "shoot": [1, 2]}]})", "s.json: steps[0].shoot: expected {"},
        {R"({"steps": [{"frame": 1, "shoot": {}}]})", "steps[0].shoot.at: expected [x, y] in world units or an object path"},
        {R"({"steps": [{"frame": 1, "shoot": {"at": 5}}]})", "steps[0].shoot.at: expected [x, y] in world units"},
        {R"({"steps": [{"frame": 1, "shoot": {"at": ""}}]})", "steps[0].shoot.at: expected [x, y] in world units"},
        {R"({"steps": [{"frame": 1, "shoot": {"at": [1, 2], "offset": [0, 1]}}]})",
         "steps[0].shoot.offset: only a shot at an object takes an offset"},
        {R"({"steps": [{"frame": 1, "shoot": {"at": "Step", "offset": "up"}}]})",
         "steps[0].shoot.offset: expected [x, y] in world units"},
        {R"({"steps": [{"frame": 1, "shoot": {"at": "Step", "press": "feet"}}]})",
         "steps[0].shoot.press: expected [x, y] in screen pixels or \"hero\""},
        {R"({"steps": [{"frame": 1, "shoot": {"at": "Step", "speed": 2}}]})", "steps[0].shoot.speed: no such shot field"},
        // A shot holds the pointer for its press, drags and release: nothing else may press then.
        {R"({"steps": [{"frame": 10, "shoot": {"at": [1, 2]}}, {"frame": 14, "click": "UI/A"}]})",
         "steps[1].frame: falls inside the shot of steps[0], which holds the pointer until frame 14"},
        {R"({"steps": [{"frame": 10, "shoot": {"at": [1, 2]}}, {"frame": 12, "shoot": {"at": "A"}}]})",
         "steps[1].frame: falls inside the shot of steps[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NE(ParseError(c.text).find(c.message), std::string::npos) << ParseError(c.text);
    }
}

TEST(ScriptPlayer, StepsReachTheInputInTheirFrameAsTheMouseWould) {
    std::string error;
    auto player = ScriptPlayer::Parse(R"({"steps": [
        {"frame": 2, "press": [100, 200]},
        {"frame": 3, "drag": [150, 260]},
        {"frame": 5, "release": [150, 260]},
        {"frame": 7, "quit": true}]})",
                                      "s.json", error);
    ASSERT_TRUE(player) << error;
    engine::World w;
    engine::Input& in = engine::Input::Of(w);
    std::vector<std::string> seen;
    for (long f = 0; f < 10 && !player->quitRequested(); ++f) {
        // The step has to reach the input before the frame runs, because the button and position
        // are read back right after that same frame.
        player->BeforeFrame(w, f);
        // The quit step raises the flag inside BeforeFrame for frame 7. Without this break frame 7
        // would still run and add an eighth entry, since the loop's own condition is only tested
        // before the next pass.
        if (player->quitRequested()) break;
        w.Frame(1.0f / 60.0f);
        std::string s = std::to_string(f) + ":";
        if (in.GetMouseButtonDown(0)) s += "down";
        if (in.GetMouseButton(0)) s += "held";
        if (in.GetMouseButtonUp(0)) s += "up";
        s += "@" + std::to_string(int(in.mousePosition().x)) + "," + std::to_string(int(in.mousePosition().y));
        seen.push_back(s);
    }
    // Seven entries, frames 0 to 6. The press gives down and held in one frame; frame 4 has no
    // step and keeps both the hold and the last position; the release gives up without held, and
    // the pointer then stays where it was let go.
    EXPECT_EQ(seen, (std::vector<std::string>{"0:@0,0", "1:@0,0", "2:downheld@100,200", "3:held@150,260",
                                              "4:held@150,260", "5:up@150,260", "6:@150,260"}));
    EXPECT_TRUE(player->finished());
}

TEST(ScriptPlayer, AShotStepKeepsItsTargetOffsetAndPressPoint) {
    std::string error;
    auto player = ScriptPlayer::Parse(R"({"steps": [
        {"frame": 0, "press": [1, 2]}, {"frame": 1, "release": [1, 2]},
        {"frame": 2, "shoot": {"at": "Step/Top", "offset": [0.5, 0], "press": [30, 40]}},
        {"frame": 6, "quit": true}]})",
                                      "s.json", error);
    // The quit at frame 6 falls on the shot's last held frame, 2 + 4, and is still accepted, as it
    // presses nothing.
    ASSERT_TRUE(player) << error;
    const ScriptPlayer::Step& shot = player->steps()[2];
    EXPECT_EQ(shot.kind, ScriptPlayer::Step::Kind::Shoot);
    EXPECT_EQ(shot.path, "Step/Top");
    // With an object path in "at", target carries the offset and path the object's name.
    EXPECT_EQ(shot.target, (engine::Vector2{0.5f, 0}));
    EXPECT_FALSE(shot.pressAtHero);
    EXPECT_EQ(shot.point, (engine::Vector2{30, 40}));
}

TEST(ScriptPlayer, AShotWithoutAHeroPressesNothingAndSaysSo) {
    std::string error;
    auto player = ScriptPlayer::Parse(R"({"steps": [{"frame": 0, "shoot": {"at": [1, 2]}}]})", "s.json", error);
    // The script is well formed, so parsing succeeds; the absent hero only shows when the shot is
    // played, and is logged rather than returned.
    ASSERT_TRUE(player) << error;
    engine::World w;
    engine::LogCapture log;
    // Frames 0 to 5 cover the whole span of a shot from frame 0, which would hold the pointer
    // through frame 4, and one frame more.
    for (long f = 0; f < 6; ++f) {
        player->BeforeFrame(w, f);
        w.Frame(1.0f / 60.0f);
        EXPECT_FALSE(engine::Input::Of(w).GetMouseButton(0)) << "frame " << f;
    }
    EXPECT_TRUE(log.contains("s.json: steps[0]: shoot: no hero in the level")) << "the error names the step";
}
