// Cost of reading a stored record with a long skin list (a tampered or corrupted save): the
// reader's duplicate check must stay linear. Target: 100,000 entries in under 50 ms.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "core/GameData.h"

namespace {

void BM_ReadRecordWithLongSkinList(benchmark::State& state) {
    nlohmann::json j = GameData::Initial().ToJson();
    j["UnlockSkins"] = nlohmann::json::array();
    for (int64_t i = 1; i <= state.range(0); ++i) j["UnlockSkins"].push_back(i);
    for (auto _ : state) {
        std::vector<GameData::Problem> problems;
        GameData d = GameData::FromJson(j, problems);
        benchmark::DoNotOptimize(d.UnlockSkins.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadRecordWithLongSkinList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
