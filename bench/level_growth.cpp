// Cost of one headless frame of the busiest solved level as its objects multiply: the level is
// played by its solution until it is under way, then copies of the level's tree are set side by
// side (far enough apart not to touch) to make 2x, 4x and 8x its objects. Target: the cost per
// frame grows linearly with the objects (the per-object cost stays flat).
#include "bench/level_runs.h"

using namespace levelbench;

namespace {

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

}  // namespace

int main() {
    engine::Log::SetQuiet(true);
    const int level = BusiestLevel();
    if (level == 0) {
        std::printf("no solved level\n");
        return 1;
    }
    double base = 0;
    for (int factor : {1, 2, 4, 8}) {
        DataDir data;
        App app(LevelOptions(level, true, data));
        if (app.Start() >= 0) return 1;
        // Into the level: past the loading screen, Play clicked and the first shot flown.
        engine::World& w = app.world();
        engine::Object* root = nullptr;
        for (int i = 0; i < 3000 && !root; ++i)
            if (app.Step()) root = LevelRoot(w);
        for (int i = 0; i < 200 && root; ++i) app.Step();
        root = LevelRoot(w);
        if (!root) {
            std::printf("growth: level %d has no level object to copy\n", level);
            return 1;
        }
        for (int k = 1; k < factor; ++k)
            w.Instantiate(*root, root->parent(), root->position() + engine::Vector3{0, 0, 60.0f * k}, root->rotation());
        for (int i = 0; i < 30; ++i) app.Step();  // the copies start
        const size_t live = w.FindObjectsOfType<engine::Component>().size();
        std::vector<double> blocks;
        for (int b = 0; b < 5; ++b) {
            const auto t0 = Clock::now();
            for (int i = 0; i < 60; ++i) w.Frame(1.0f / 60.0f);
            blocks.push_back(Seconds(t0, Clock::now()) / 60.0 * 1e6);
        }
        const double us = Median(blocks);
        if (factor == 1) base = us;
        std::printf("growth level %d x%d: %zu live components, %.0f us a frame (%.2fx the 1x cost for %dx the "
                    "objects; target: about %dx)\n",
                    level, factor, live, us, base > 0 ? us / base : 0.0, factor, factor);
    }
    return 0;
}
