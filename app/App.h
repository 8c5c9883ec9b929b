// The game program: builds the world with its engine services from the options, loads the
// first scene and runs the frame loop (headless: exactly 1/60 s per frame, as fast as it goes).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"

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
};
