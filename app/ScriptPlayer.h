// Scripted pointer input for `tether --script FILE`: timed presses, drags and releases at screen
// points and clicks on widgets by object path, fed into engine::Input exactly as the mouse is,
// so the aim controller and the interface see the same frames a player would give them.
//
// File format (JSON; the README has the full description):
//   { "steps": [ { "frame": 30, "click": "UI/HomePanel/PlayButton" },
//                { "frame": 90, "press": [540, 800] },
//                { "frame": 95, "drag": [700, 760] },
//                { "frame": 100, "release": [700, 760] },
//                { "frame": 400, "quit": true } ] }
// Frames count from 0, the first frame at which the player has the game (the program counts from
// the frame after the loading screen has handed over and no full-screen ad is up); the steps of
// a frame are queued before that frame runs, in file order. Frames must not go down.
//
// Rules callers rely on:
// - Load reports every problem with the file and the field ("steps[2].press: expected [x, y]")
//   and gives nothing back for a broken file: a run never plays half a script.
// - A click on a missing or inactive widget logs an error naming the step and the path, unless
//   the step says "optional": true, and the script goes on.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace engine {
class World;
}

class ScriptPlayer {
public:
    struct Step {
        enum class Kind { Press, Drag, Release, Click, Quit } kind = Kind::Press;
        long frame = 0;
        engine::Vector2 point;
        std::string path;  // Click
        bool optional = false;
    };

    static std::optional<ScriptPlayer> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<ScriptPlayer> Parse(std::string_view json, const std::string& where, std::string& error);

    // Queues the steps of `frame` into the world's input; call it right before that frame runs.
    void BeforeFrame(engine::World& world, long frame);
    bool quitRequested() const { return _quit; }
    bool finished() const { return _next >= _steps.size(); }
    const std::vector<Step>& steps() const { return _steps; }

private:
    void Click(engine::World& world, const Step& step, size_t index);

    std::string _where;
    std::vector<Step> _steps;
    size_t _next = 0;
    bool _quit = false;
};
