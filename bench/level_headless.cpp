// The busiest shipped level played headless by its solution, start-up included, as the game
// program plays it (`tether --headless --level N --script ...`): how many times faster than real
// time it runs (every headless frame is 1/60 s of game time). Also every other solved level.
// Target: at least 200x real time on the busiest level. Median of five runs each.
#include "bench/level_runs.h"

using namespace levelbench;

namespace {

// Seconds of wall clock and of game time for one play of the level's solution.
struct Play {
    double wall = 0, startUp = 0, game = 0;
};

Play PlayOnce(int level) {
    DataDir data;
    App app(LevelOptions(level, true, data));
    const auto t0 = Clock::now();
    Play p;
    if (app.Start() >= 0) return p;
    p.startUp = Seconds(t0, Clock::now());
    while (app.Step()) {
    }
    app.Finish();
    p.wall = Seconds(t0, Clock::now());
    p.game = static_cast<double>(app.framesRun()) / 60.0;
    return p;
}

}  // namespace

int main() {
    engine::Log::SetQuiet(true);
    size_t objects = 0;
    const int busiest = BusiestLevel(&objects);
    if (busiest == 0) {
        std::printf("no solved level to play\n");
        return 1;
    }
    for (int level : SolvedLevels()) {
        std::vector<double> multiples, frameUs, startUps;
        double game = 0;
        for (int run = 0; run < 5; ++run) {
            Play p = PlayOnce(level);
            if (p.wall <= 0) continue;
            multiples.push_back(p.game / p.wall);
            frameUs.push_back((p.wall - p.startUp) / (p.game * 60.0) * 1e6);
            startUps.push_back(p.startUp);
            game = p.game;
        }
        const double us = Median(frameUs);
        std::printf("level %d headless: %.0fx real time (%.1f s of play; set-up %.3f s, then %.0f us a frame = "
                    "%.0fx)%s\n",
                    level, Median(multiples), game, Median(startUps), us, us > 0 ? 1e6 / 60.0 / us : 0.0,
                    level == busiest ? ("  <- busiest, " + std::to_string(objects) + " live components; target >= 200x").c_str()
                                     : "");
    }
    return 0;
}
