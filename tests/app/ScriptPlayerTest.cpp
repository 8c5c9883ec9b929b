// The scripted input player: what a script file may say, and how its steps reach engine::Input.
#include <gtest/gtest.h>

#include "app/ScriptPlayer.h"
#include "platform/input.h"
#include "platform/world.h"

namespace {

std::string ParseError(const std::string& text) {
    std::string error;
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
        player->BeforeFrame(w, f);
        if (player->quitRequested()) break;
        w.Frame(1.0f / 60.0f);
        std::string s = std::to_string(f) + ":";
        if (in.GetMouseButtonDown(0)) s += "down";
        if (in.GetMouseButton(0)) s += "held";
        if (in.GetMouseButtonUp(0)) s += "up";
        s += "@" + std::to_string(int(in.mousePosition().x)) + "," + std::to_string(int(in.mousePosition().y));
        seen.push_back(s);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0:@0,0", "1:@0,0", "2:downheld@100,200", "3:held@150,260",
                                              "4:held@150,260", "5:up@150,260", "6:@150,260"}));
    EXPECT_TRUE(player->finished());
}
