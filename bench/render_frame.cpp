// Frame time of the look test scene at 1080x1920 in a real window under Xvfb with Mesa's
// software renderer, and the share of it spent drawing. Without a display it re-runs itself
// under xvfb-run. Prints one summary line after the benchmark.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "platform/content.h"
#include "platform/window.h"
#include "platform/world.h"

namespace {

double gFrameMs = 0, gDrawMs = 0;

void BM_LookSceneFrame(benchmark::State& state) {
    engine::World w;
    engine::MediaSettings s;
    s.screenWidth = 1080;
    s.screenHeight = 1920;
    s.windowWidth = 1080;
    s.windowHeight = 1920;
    s.vsync = false;
    s.audio = false;
    s.timeDrawing = true;
    std::string error;
    auto win = engine::Window::Open(w, s, error);
    if (!win) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    w.content().setRoot(TETHER_SOURCE_DIR "/content");
    RegisterAllComponents(w.content().registry());
    std::vector<engine::LoadError> errors;
    if (!w.content().BuildFile(w.content().root() / "scenes" / "LookTest.json", nullptr, errors)) {
        state.SkipWithError("LookTest scene did not load");
        return;
    }
    for (int i = 0; i < 10; ++i) {  // warm-up: shaders, textures, text
        win->PumpEvents();
        w.Frame(1.0f / 60.0f);
        win->Present();
    }
    double drawTotal = 0;
    int64_t frames = 0;
    double presentTotal = 0;
    for (auto _ : state) {
        win->PumpEvents();
        w.Frame(1.0f / 60.0f);
        auto t0 = std::chrono::steady_clock::now();
        win->Present();
        presentTotal += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        drawTotal += win->lastDrawMilliseconds();
        ++frames;
    }
    state.counters["present_ms"] = frames ? presentTotal / static_cast<double>(frames) : 0;
    double drawMs = frames ? drawTotal / static_cast<double>(frames) : 0;
    state.counters["draw_ms"] = drawMs;
    gDrawMs = drawMs;
}
BENCHMARK(BM_LookSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.iterations > 0) gFrameMs = r.GetAdjustedRealTime();  // in the benchmark's unit (ms)
    }
};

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
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (gFrameMs > 0)
        std::printf("look scene 1080x1920: %.2f ms per frame (%.0f frames per second), %.0f%% of it drawing\n", gFrameMs,
                    1000.0 / gFrameMs, 100.0 * gDrawMs / gFrameMs);
    return 0;
}
