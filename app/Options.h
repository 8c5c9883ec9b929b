// The command line of `tether`: parsed into options, or a usage error.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct Options {
    bool headless = false;
    std::string dataDir;  // empty: $XDG_DATA_HOME/tether
    long frames = -1;     // -1: until the window closes
    std::optional<unsigned> seed;
    int screenWidth = 1080;
    int screenHeight = 1920;
    int windowWidth = 540;  // the window's first size (--window WxH)
    int windowHeight = 960;
    int level = 0;  // 0: the saved level
    std::string script;
    std::string screenshot;
    std::string journal;  // --journal FILE: the decision journal, one JSON object a line
    std::string services;
    std::string contentDir;
    std::string scene = "Loading";  // the first scene: the loading screen, which goes on to "Main"
    bool sceneGiven = false;        // --scene was on the command line
    // No flags for these two: the benchmarks set them (uncapped, and with and without samples).
    bool vsync = true;
    int msaaSamples = 0;  // 0: chosen for the renderer the window finds
    bool checkContent = false;
    bool levelReport = false;
    // --returning-player: the run starts from PlayerRecord::ReturningPlayer(), written into the
    // --data-dir folder first (never into the default folder, which holds a real player's save).
    bool returningPlayer = false;
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // non-empty: print the usage and exit 2
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();
