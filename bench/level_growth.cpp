// What the busiest solved level costs once its enemies are dead, and how that grows with its
// objects, every frame through the app's own step (input, script, world frame) as the game runs
// it headless.
//
// - After the kills: the solution plays; a frame 3 s after the last death is set against a
//   frame of play before the first death (medians of the frames of each stretch, five plays).
//   Target: at most 1.5x; the dead come to rest instead of costing a full step for ever.
// - Growth: copies of the level's tree are set side by side (far enough apart not to touch)
//   once it is in play, to make 2x, 4x and 8x its objects; the original's solution then plays
//   through its kills, and the frames from 3 s after its last death are measured. Target: the
//   cost per frame grows linearly with the objects (the per-object cost stays flat).
#include "bench/level_runs.h"
#include "characters/Character.h"

using namespace levelbench;

namespace {

// The living and the dead among the enemies of one level tree.
struct Toll {
    int living = 0, dead = 0;
};
Toll Count(engine::Object& root) {
    Toll t;
    for (Characters::Character* c : root.GetComponentsInChildren<Characters::Character>()) {
        if (c->object().CompareTag("Player")) continue;
        (c->isDead ? t.dead : t.living) += 1;
    }
    return t;
}

struct Play {
    double beforeUs = 0, afterUs = 0;  // medians
    size_t components = 0;
    bool ok = false;
};

// One play of the level with `factor` copies of it in all, until the frames 3 s after the
// original's last death have been measured (`measured` of them).
Play PlayOnce(int level, int factor, int measured) {
    Play p;
    DataDir data;
    App app(LevelOptions(level, true, data));
    if (app.Start() >= 0) return p;
    engine::World& w = app.world();
    engine::Object* root = nullptr;
    for (int i = 0; i < 3000 && !root; ++i)
        if (app.Step()) root = LevelRoot(w);
    if (!root) return p;
    for (int k = 1; k < factor; ++k)
        w.Instantiate(*root, root->parent(), root->position() + engine::Vector3{0, 0, 60.0f * k}, root->rotation());
    std::vector<double> before, after;
    int frame = 0, deadSeen = 0, lastDeathFrame = 0;
    while (static_cast<int>(after.size()) < measured) {
        const auto t0 = Clock::now();
        if (!app.Step()) return p;
        const double us = Seconds(t0, Clock::now()) * 1e6;
        ++frame;
        root = LevelRoot(w);
        if (!root) return p;
        const Toll t = Count(*root);
        if (t.dead == 0) before.push_back(us);
        if (t.dead > deadSeen) deadSeen = t.dead, lastDeathFrame = frame;
        if (t.living == 0 && frame - lastDeathFrame >= 180) after.push_back(us);
    }
    p.components = w.FindObjectsOfType<engine::Component>().size();
    p.beforeUs = Median(before);
    p.afterUs = Median(after);
    p.ok = !before.empty();
    return p;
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
        std::vector<double> befores, afters;
        size_t components = 0;
        for (int run = 0; run < (factor == 1 ? 5 : 3); ++run) {
            const Play p = PlayOnce(level, factor, 60);
            if (!p.ok) {
                std::printf("growth: level %d x%d did not reach 3 s after its last death\n", level, factor);
                return 1;
            }
            befores.push_back(p.beforeUs);
            afters.push_back(p.afterUs);
            components = p.components;
        }
        const double before = Median(befores), after = Median(afters);
        if (factor == 1) {
            base = after;
            std::printf("after the kills, level %d: %.0f us a frame 3 s after the last death, %.0f us a frame of play "
                        "before the first: %.2fx (target <= 1.50)\n",
                        level, after, before, before > 0 ? after / before : 0.0);
        }
        std::printf("growth level %d x%d: %zu live components, %.0f us a frame 3 s after the last death (%.2fx the 1x "
                    "cost for %dx the objects; target: about %dx)\n",
                    level, factor, components, after, base > 0 ? after / base : 0.0, factor, factor);
    }
    return 0;
}
