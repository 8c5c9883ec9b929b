// The game program: builds the world with its engine services from the options, loads the
// first scene and runs the frame loop (headless: exactly 1/60 s per frame, as fast as it goes).
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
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
    // Exit status (README lists them): 0 normally; 1 when the content check finds errors or a
    // file an option names (--script, --services, --screenshot) is broken or can't be written;
    // 2 when an option names a content folder or a scene that isn't there (main adds the bad
    // command lines); 3 when a window was asked for and none could be opened.
    int Run();
    // Run in pieces, for callers that watch the game between frames (the level report): Start
    // once (a status of 0 or more means the run is over already, with that status), then Step
    // until it returns false, then Finish for the exit status.
    int Start();
    bool Step();
    int Finish();
    // Plays this script in place of --script (set before Start).
    void setScript(ScriptPlayer script) { _script = std::move(script); }
    // Frames since the script began to play; -1 before that or without a script.
    long scriptFrame() const { return _script && _scriptStart >= 0 ? _frame - _scriptStart : -1; }
    long framesRun() const { return _frame; }
    // The last Step's two halves: events, script and the world's frame; then present.
    double lastCpuSeconds() const { return _lastCpuSeconds; }
    double lastPresentSeconds() const { return _lastPresentSeconds; }
    // The content folder must be a folder with the game's scenes and levels, and the first scene
    // one of its scenes. False with one line saying what is wrong.
    static bool CheckContentAndScene(const Options& o, std::string& error);
    // Everything Run does before the first frame (tests drive frames themselves after it).
    bool SetUp(std::string& error) { return setUp(error); }
    engine::World& world() { return *_world; }
    // The window after SetUp (the benchmarks drive frames through it).
    engine::Window* window() { return _window.get(); }
    // The content folder: --content, else the one the program was built from.
    static std::filesystem::path ContentDir(const Options& o);
    // Dynamic bodies below this height leave the physics simulation (see Physics::setFallLimit).
    static constexpr float kFallLimit = -10.0f;

private:
    bool setUp(std::string& error);
    Options _options;
    int _setUpFailure = 3;  // the exit status when setUp fails: which step it stopped at
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::Window> _window;
    std::optional<ScriptPlayer> _script;
    // --journal FILE: each decision goes there as it is taken (flushed, so a run cut short keeps
    // what it decided).
    std::ofstream _journal;
    long _frame = 0;
    long _scriptStart = -1;
    int _status = 0;  // the exit status Finish gives when nothing else fails
    double _lastCpuSeconds = 0, _lastPresentSeconds = 0;
};
