// Stepping the rope springs: every rope steps one per frame, so a step must stay a few
// arithmetic operations and allocate nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/Spring.h"

static void BM_SpringStep(benchmark::State& state) {
    std::vector<Utils::Spring> springs(static_cast<size_t>(state.range(0)));
    for (auto& s : springs) {
        s.SetStrength(800);
        s.SetDamper(14);
        s.SetVelocity(15);
    }
    for (auto _ : state) {
        for (auto& s : springs) s.Update(1.0f / 60.0f);
        benchmark::DoNotOptimize(springs.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SpringStep)->Arg(2)->Arg(64);

BENCHMARK_MAIN();
