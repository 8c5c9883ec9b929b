// Frames per second of the busiest shipped level in a real window under Xvfb (on Mesa's
// software renderer there), uncapped, while its solution plays: at 1080x1920 and at the shipped
// window size, with the split between the game's CPU side (events, the world's frame and the
// issuing of its draws, which waits whenever the rasteriser has to catch up) and present (the
// rasteriser finishing the frame, and the swap).
// Target: at least 240 frames per second at 1080x1920. Without a display it re-runs itself
// under xvfb-run; the renderer's thread count is printed with the figures.
#include <unistd.h>

#include "bench/level_runs.h"
#include "platform/window.h"

using namespace levelbench;

namespace {

struct Figures {
    double fps = 0, cpuMs = 0, drawMs = 0, presentMs = 0;
    int drawCalls = 0, samples = 1;
    bool ok = false;
};

// Plays the solution for `settle` frames (the level starts and the first shot flies), then
// measures the next `frames` frames of it (at most six seconds of them).
Figures Measure(int level, int width, int height, int samples, int settle, int frames) {
    Figures f;
    DataDir data;
    Options o = LevelOptions(level, false, data);
    o.msaaSamples = samples;
    o.windowWidth = width;
    o.windowHeight = height;
    App app(o);
    if (app.Start() >= 0) return f;
    for (int i = 0; i < settle; ++i)
        if (!app.Step()) return f;
    // Uncapped from here (the loading screen sets the game's 60).
    app.world().time().targetFrameRate = 0;
    std::vector<double> cpu, draw, present, whole;
    const auto start = Clock::now();
    for (int i = 0; i < frames && Seconds(start, Clock::now()) < 6.0; ++i) {
        if (!app.Step()) break;
        cpu.push_back(app.lastCpuSeconds() * 1e3);
        draw.push_back(app.window()->lastDrawMilliseconds());
        present.push_back(app.lastPresentSeconds() * 1e3);
        whole.push_back((app.lastCpuSeconds() + app.lastPresentSeconds()) * 1e3);
    }
    if (whole.empty()) return f;
    f.cpuMs = Median(cpu);
    f.drawMs = Median(draw);
    f.presentMs = Median(present);
    f.fps = 1000.0 / Median(whole);
    f.drawCalls = app.window()->lastDrawCalls();
    f.samples = app.window()->msaaSamples();
    f.ok = true;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !std::getenv("TETHER_BENCH_CHILD")) {
        // Re-run under a virtual display large enough for a 1080x1920 window.
        std::string cmd = "TETHER_BENCH_CHILD=1 xvfb-run -a -s '-screen 0 1200x2000x24' /proc/" +
                          std::to_string(::getpid()) + "/exe";
        for (int i = 1; i < argc; ++i) cmd += std::string(" '") + argv[i] + "'";
        int st = std::system(cmd.c_str());
        return st == 0 ? 0 : 1;
    }
    engine::Log::SetQuiet(true);
    size_t objects = 0;
    const int level = BusiestLevel(&objects);
    if (level == 0) {
        std::printf("no solved level to draw\n");
        return 1;
    }
    std::printf("render: level %d (%zu live components), %s\n", level, objects, RendererThreads().c_str());
    struct Run {
        int w, h, samples;
        const char* what;
        bool target;
    };
    // As shipped (4x multisampling) at both sizes, and without it at 1080x1920 for its cost.
    const Run runs[] = {{1080, 1920, 4, "1080x1920", true},
                        {1080, 1920, 1, "1080x1920 without anti-aliasing", false},
                        {540, 960, 4, "540x960 (shipped window)", false}};
    for (const Run& r : runs) {
        Figures f = Measure(level, r.w, r.h, r.samples, 200, 600);
        if (!f.ok) {
            std::printf("render %s: no window here\n", r.what);
            continue;
        }
        std::printf("render %s: %.0f frames per second uncapped (CPU side %.2f ms, of it %.2f ms in the draw step; "
                    "present %.2f ms; %d draw calls, MSAA %dx)%s\n",
                    r.what, f.fps, f.cpuMs, f.drawMs, f.presentMs, f.drawCalls, f.samples,
                    r.target ? "; target >= 240" : "");
    }
    return 0;
}
