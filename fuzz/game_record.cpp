// Fuzz target: arbitrary bytes as the stored player record (gameData.json), read as the game reads
// it at start-up. Whatever is stored, the record in use keeps its rules (coins from 0 to the
// maximum, a level from 1, unlocked skins from 1 with no repeat, the skin in use among them), and
// what is saved from it reads back the same with no complaint.
#include <algorithm>
#include <unordered_set>

#include "core/Constants.h"
#include "core/GlobalVariable.h"
#include "core/Util.h"
#include "fuzz/fuzz_support.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/world.h"

namespace {

using fuzzsupport::Check;

void CheckRules(const GameData& d) {
    Check(d.Coins >= 0 && d.Coins <= Constants::MaxCoins);
    Check(d.CurrentLevelId >= 1);
    Check(!d.UnlockSkins.empty());
    std::unordered_set<int32_t> seen;
    for (int32_t id : d.UnlockSkins) Check(id >= 1 && seen.insert(id).second);
    Check(seen.count(d.SkinId) == 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = fuzzsupport::ScratchDir("record");
    fuzzsupport::Clear(dir);
    fuzzsupport::WriteBytes(dir / "gameData.json", data, size);
    engine::World world;
    world.AddSystem<engine::SaveStore>(dir);
    Utils::Util::LoadGameData(world);
    const GameData loaded = GlobalVariable::Of(world).GameData;
    CheckRules(loaded);
    // A gain at the top saturates instead of wrapping.
    Utils::Util::UpdateCoinsValue(world, Constants::DefaultAdsSpinCoins);
    CheckRules(GlobalVariable::Of(world).GameData);
    const GameData saved = GlobalVariable::Of(world).GameData;
    Check(Utils::Util::SaveGameData(world));
    GlobalVariable::Of(world).GameData = GameData::Initial();
    engine::LogCapture log;
    Utils::Util::LoadGameData(world);
    Check(GlobalVariable::Of(world).GameData == saved);
    for (auto& l : log.lines()) Check(l.level != engine::LogLevel::Error);
    return 0;
}
