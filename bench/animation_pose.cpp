// Cost of posing a level's worth of characters: the hero and 30 enemies of the shipped rigs,
// each animator sampling its state and writing its bones every frame. Target: at most 0.2 ms
// per frame for all of them.
#include <benchmark/benchmark.h>

#include "app/Registration.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/world.h"

namespace {

using namespace engine;

void BM_PoseThirtyOneRigs(benchmark::State& state) {
    World w;
    RegisterAllComponents(w.content().registry());
    w.content().setRoot(TETHER_SOURCE_DIR "/content");
    const char* rigs[] = {"Characters/Rigs/BatonEnemy", "Characters/Rigs/ArmToiletEnemy",
                          "Characters/Rigs/BruteEnemy"};
    std::vector<Animator*> animators;
    Object* hero = w.content().Load("Characters/Rigs/Hero");
    animators.push_back(w.Instantiate(*hero)->GetComponent<Animator>());
    for (int i = 0; i < 30; ++i) {
        Object* t = w.content().Load(rigs[i % 3]);
        animators.push_back(w.Instantiate(*t)->GetComponent<Animator>());
    }
    for (auto* a : animators) a->CrossFade(a->stateNames().back(), 0.25f);
    for (auto _ : state)
        for (auto* a : animators) a->Evaluate(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(animators.size()));
}
BENCHMARK(BM_PoseThirtyOneRigs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
