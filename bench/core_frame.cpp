// Cost of one headless frame: 2000 objects, 500 with a per-frame hook, 200 running a timed routine.
// Target: at most 0.1 ms per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/tasks.h"
#include "platform/world.h"

namespace {

using namespace engine;

class Spinner final : public Component {
    ENGINE_COMPONENT(Spinner)
public:
    float angle = 0;
    void Update() override {
        angle += 90.0f * world().time().deltaTime;
        if (angle > 360.0f) angle -= 360.0f;
    }
};

class Ticker final : public Component {
    ENGINE_COMPONENT(Ticker)
public:
    int ticks = 0;
};

// Half the routines wait a frame at a time, half wait timed delays.
Task tick(World& world, Ticker* self, bool everyFrame) {
    for (;;) {
        if (everyFrame)
            co_await NextFrame(world);
        else
            co_await Delay(world, 0.05);
        ++self->ticks;
    }
}

struct Scene {
    std::unique_ptr<World> world = std::make_unique<World>();
    Scene() {
        int hooked = 0, routines = 0, k = 0;
        // 100 roots, each with 19 children in two levels: 2000 objects.
        for (int r = 0; r < 100; ++r) {
            Object* root = world->CreateObject("Root" + std::to_string(r));
            Object* group = nullptr;
            for (int c = 0; c < 19; ++c) {
                Object* parent = (c % 5 == 0 || !group) ? root : group;
                Object* o = world->CreateObject("O" + std::to_string(c), parent);
                if (c % 5 == 0) group = o;
                ++k;
                if (hooked < 500 && k % 3 == 0) {
                    o->AddComponent<Spinner>();
                    ++hooked;
                } else if (routines < 200 && k % 3 == 1) {
                    auto* t = o->AddComponent<Ticker>();
                    t->StartRoutine(tick(*world, t, routines % 2 == 0));
                    ++routines;
                }
            }
        }
        // Starts happen in the first frames; measure the steady state.
        for (int i = 0; i < 5; ++i) world->Frame(1.0f / 60.0f);
        hookedCount = hooked;
        routineCount = routines;
    }
    int hookedCount = 0;
    int routineCount = 0;
};

void BM_HeadlessFrame(benchmark::State& state) {
    Scene scene;
    World& w = *scene.world;
    for (auto _ : state) w.Frame(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(w.objectCount());
    state.counters["hooked"] = scene.hookedCount;
    state.counters["routines"] = scene.routineCount;
    state.counters["waiting"] = static_cast<double>(w.tasks().waitingCount());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
