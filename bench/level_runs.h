// What the level benchmarks share: the shipped levels that have solutions, a returning player's
// record in a fresh data folder (so Play starts the level at once), the options of a run, and
// which level is the busiest (the most objects once it is in play).
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/PlayerRecord.h"
#include "app/App.h"
#include "platform/log.h"
#include "platform/world.h"

namespace levelbench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

inline fs::path SolutionOf(int level) {
    return fs::path(TETHER_SOURCE_DIR) / "content" / "solutions" / ("Level" + std::to_string(level) + ".json");
}

inline std::vector<int> SolvedLevels() {
    std::vector<int> out;
    for (int n = 1; fs::exists(SolutionOf(n)); ++n) out.push_back(n);
    return out;
}

// A data folder for one run, removed when it goes.
class DataDir {
public:
    DataDir() {
        char pattern[] = "/tmp/tether-bench-XXXXXX";
        if (const char* made = mkdtemp(pattern)) _path = made;
        // A returning player with sound, music and vibration off.
        GameData record = PlayerRecord::ReturningPlayer();
        record.MusicEnable = record.SoundEnable = record.VibrateEnable = false;
        std::string error;
        if (!PlayerRecord::WriteStored(_path, record, error)) std::fprintf(stderr, "%s\n", error.c_str());
    }
    ~DataDir() {
        std::error_code ec;
        if (!_path.empty()) fs::remove_all(_path, ec);
    }
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

inline Options LevelOptions(int level, bool headless, const DataDir& data) {
    Options o;
    o.headless = headless;
    o.level = level;
    o.script = SolutionOf(level).string();
    o.dataDir = data.path().string();
    o.seed = 1;
    o.vsync = false;
    return o;
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The level in play: the active object under the level manager that holds the dynamic objects.
engine::Object* LevelRoot(engine::World& w) {
    for (auto& r : w.roots()) {
        if (r->name() != "LevelManager") continue;
        for (size_t i = 0; i < r->childCount(); ++i) {
            engine::Object* c = r->child(i);
            if (c->activeInHierarchy() && !c->destroyQueued() && c->Find("DynamicObjects")) return c;
        }
    }
    return nullptr;
}

// The level with the most live components (objects' parts: bodies, colliders, renderers, ...)
// at any moment of its solution, sampled every second (ties: the later level).
inline int BusiestLevel(size_t* objects = nullptr) {
    int best = 0;
    size_t most = 0;
    for (int n : SolvedLevels()) {
        DataDir data;
        App app(LevelOptions(n, true, data));
        if (app.Start() >= 0) continue;
        size_t peak = 0;
        while (app.Step())
            if (app.framesRun() % 60 == 0)
                peak = std::max(peak, app.world().FindObjectsOfType<engine::Component>().size());
        if (getenv("TETHER_BENCH_VERBOSE")) std::printf("level %d: %zu live components at most\n", n, peak);
        if (peak >= most) {
            most = peak;
            best = n;
        }
    }
    if (objects) *objects = most;
    return best;
}

// LP_NUM_THREADS as the software renderer sees it.
inline std::string RendererThreads() {
    const char* t = std::getenv("LP_NUM_THREADS");
    if (t && *t) return std::string("LP_NUM_THREADS=") + t;
    return "LP_NUM_THREADS unset (llvmpipe uses one thread per CPU: " +
           std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + ")";
}

}  // namespace levelbench
