// Scripted pointer input for `tether --script FILE`: timed presses, drags and releases at screen
// points, shots aimed in the world, and clicks on widgets by object path, fed into engine::Input
// exactly as the mouse is, so the aim controller and the interface see the same frames a player
// would give them.
//
// File format (JSON; the README has the full description):
//   { "steps": [ { "frame": 30, "click": "UI/HomePanel/PlayButton" },
//                { "frame": 90, "shoot": { "at": "Step/Top" } },
//                { "frame": 300, "shoot": { "at": [4.5, 3], "press": [540, 800] } },
//                { "frame": 600, "press": [540, 800] },
//                { "frame": 605, "release": [700, 760] },
//                { "frame": 900, "quit": true } ] }
// A shot is a press (at the hero's chest on screen, or at a given screen point), drags toward the
// target in the frames after it and a release ShotFrames frames after the press. The drag point is
// worked out each frame from the live camera, the hero's chest and the aim controller's anchor,
// so the aim line runs from the chest through the target whatever the camera or screen shape.
// Frames count from 0, the first frame at which the player has the game (the program counts from
// the frame after the loading screen has handed over and no full-screen ad is up); the steps of
// a frame are queued before that frame runs, in file order. Frames must not go down.
//
// Rules callers rely on:
// - Load reports every problem with the file and the field ("steps[2].press: expected [x, y]")
//   and gives nothing back for a broken file: a run never plays half a script.
// - A click on a missing or inactive widget logs an error naming the step and the path, unless
//   the step says "optional": true, and the script goes on; so does a shot whose target object,
//   hero or camera is missing (nothing is pressed then).
// - A shot holds the pointer for ShotFrames frames; no other pointer step may fall inside them.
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
        enum class Kind { Press, Drag, Release, Click, Shoot, Quit } kind = Kind::Press;
        long frame = 0;
        engine::Vector2 point;  // Press, Drag, Release; Shoot: the press point when pressAtHero is off
        std::string path;       // Click: a widget; Shoot: an object of the level ("" aims at target)
        bool optional = false;
        // Shoot: the world point aimed at (when path is empty), added to the object's centre
        // otherwise; the press lands on the hero's chest unless the step names a screen point.
        engine::Vector2 target;
        bool pressAtHero = true;
    };

    // Press, three dragging frames, release: aiming measures the drag one frame late, so a
    // shot needs two held frames after the press; one more keeps it clear of rounding.
    static constexpr long ShotFrames = 4;

    static std::optional<ScriptPlayer> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<ScriptPlayer> Parse(std::string_view json, const std::string& where, std::string& error);

    // Queues the steps of `frame` into the world's input; call it right before that frame runs.
    void BeforeFrame(engine::World& world, long frame);
    bool quitRequested() const { return _quit; }
    bool finished() const { return _next >= _steps.size(); }
    const std::vector<Step>& steps() const { return _steps; }

private:
    void Click(engine::World& world, const Step& step, size_t index);
    void StartShot(engine::World& world, const Step& step, size_t index);
    void StepShot(engine::World& world, long frame);
    std::string StepName(size_t index) const;

    std::string _where;
    std::vector<Step> _steps;
    size_t _next = 0;
    bool _quit = false;
    // The shot under way: its step, its press point and the last drag point.
    std::optional<size_t> _shot;
    engine::Vector2 _shotPress;
    engine::Vector2 _shotDrag;
};
