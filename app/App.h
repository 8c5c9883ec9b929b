// The game program: builds the world with its engine services from the options, loads the
// first scene and runs the frame loop (headless: exactly 1/60 s per frame, as fast as it goes).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "app/ScriptPlayer.h"

namespace engine {
class World;
class Window;
}

class App {
public:
    explicit App(Options options);
    ~App();
    // Exit status: 0 normally, 1 when the content check fails, 3 when a window was asked for
    // and no display exists.
    int Run();
    // Run in three parts, for the benchmarks that time the frames themselves:
    // Begin sets up and opens the first scene (an exit status when the run ends there);
    // Frame runs one frame of the loop (false once the run is over); Finish writes the
    // screenshot and gives the exit status.
    std::optional<int> Begin();
    bool Frame();
    int Finish();
    long framesRun() const { return _frame; }
    // The last Frame's two halves: events, script and the world's frame; then present.
    double lastCpuSeconds() const { return _lastCpuSeconds; }
    double lastPresentSeconds() const { return _lastPresentSeconds; }
    // Everything Run does before the first frame (tests drive frames themselves after it).
    bool SetUp(std::string& error) { return setUp(error); }
    engine::World& world() { return *_world; }
    // The window after SetUp (the benchmarks drive frames through it).
    engine::Window* window() { return _window.get(); }
    // The content folder: --content, else the one the program was built from.
    static std::filesystem::path ContentDir(const Options& o);

private:
    bool setUp(std::string& error);
    Options _options;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::Window> _window;
    std::optional<ScriptPlayer> _script;
    long _scriptStart = -1;
    long _frame = 0;
    double _lastCpuSeconds = 0, _lastPresentSeconds = 0;
};
