/*
 * Shared helpers for the saved record, the coin balance, delayed actions, screen classes, level
 * log lines and random draws. Loading and saving move the whole record between the world's save
 * store and GlobalVariable's GameData, under one key. The random helpers all go through DrawFrom,
 * which picks the generator. Nothing is kept here between calls: what lasts lives in the world
 * that is passed in.
 */
#include "core/Util.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <cmath>
#include <random>

#include "core/GlobalEvent.h"
#include "core/GlobalVariable.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/screen.h"
#include "platform/world.h"

namespace Utils {

// Every branch replaces GameData as a whole, so no field of an earlier record survives a load.
void Util::LoadGameData(engine::World& world) {
    auto* store = world.system<engine::SaveStore>();
    if (!store) {
        engine::Log::Error("Util.LoadGameData: no save store; the first-start record is used");
        engine::Log::Info("Init gameData");
        GlobalVariable::Of(world).GameData = GameData::Initial();
        return;
    }
    auto loaded = store->Load(GameDataKey);
    const std::string file = store->fileFor(GameDataKey).string();
    switch (loaded.status) {
        // A missing record is the normal first start, so it is logged as information and not as an
        // error.
        case engine::SaveStore::SaveLoad::Missing:
            engine::Log::Info("Init gameData");
            GlobalVariable::Of(world).GameData = GameData::Initial();
            break;
        case engine::SaveStore::SaveLoad::Broken:
            // The store has moved the file aside and logged where; play starts from the defaults.
            engine::Log::Error("Util.LoadGameData: " + file + ": the record can't be read (" + loaded.error +
                               "); the first-start record is used");
            engine::Log::Info("Init gameData");
            GlobalVariable::Of(world).GameData = GameData::Initial();
            break;
        case engine::SaveStore::SaveLoad::Ok: {
            engine::Log::Info("Load gameData");
            std::vector<GameData::Problem> problems;
            // FromJson returns a usable record even when it reports problems, so play goes on with
            // it while the problems are logged below.
            GlobalVariable::Of(world).GameData = GameData::FromJson(loaded.value, problems);
            if (!problems.empty()) {
                // The next save rewrites the file: the record as it was found is kept first.
                std::string error;
                auto kept = store->KeepCopyAside(GameDataKey, error);
                for (auto& p : problems)
                    engine::Log::Error(file + ": " + (p.field.empty() ? "record" : p.field) + ": " + p.message);
                if (kept.empty())
                    engine::Log::Error(file + ": could not keep a copy of the record aside: " + error);
                else
                    engine::Log::Warning(file + ": the record as found is kept in " + kept.string());
            }
            break;
        }
    }
}

// False covers both a world without a store and a failed write; GameData in memory is unchanged
// either way.
bool Util::SaveGameData(engine::World& world) {
    engine::Log::Info("Save game data");
    auto* store = world.system<engine::SaveStore>();
    if (!store) {
        engine::Log::Error("Util.SaveGameData: no save store; the record was not saved");
        return false;
    }
    // The record as it is: a run's `--level N` is session state, not in the record.
    if (!store->Save(GameDataKey, GlobalVariable::Of(world).GameData.ToJson())) {
        engine::Log::Error("Util.SaveGameData: the record was not saved to " + store->fileFor(GameDataKey).string());
        return false;
    }
    return true;
}

void Util::UpdateCoinsValue(engine::World& world, int value) {
    // Saturating: the sum is taken wide and stops at MaxCoins, so no gain can wrap the balance to
    // a negative number (which the next start would reset to 0). There is no lower bound (callers
    // test before spending); the wide sum only keeps a spend from wrapping too.
    int32_t& coins = GlobalVariable::Of(world).GameData.Coins;
    // In 32 bits, 2,000,000,000 + 500,000,000 would pass the limit of 2,147,483,647; the 64-bit
    // sum holds it until the clamp.
    const int64_t sum = static_cast<int64_t>(coins) + value;
    const int64_t kept = std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), Constants::MaxCoins);
    if (kept != sum)
        engine::Log::Warning("Util.UpdateCoinsValue: " + std::to_string(coins) + " + " + std::to_string(value) +
                             " is beyond the balance's range (at most " + std::to_string(Constants::MaxCoins) +
                             "); the balance is " + std::to_string(kept));
    coins = static_cast<int32_t>(kept);
    // Raised after the balance is stored, so listeners read the new value; it is raised also when
    // the change was 0 or was cut by the clamp.
    GlobalEvent::Of(world).OnCoinsChangeInvoke();
}

// The action is taken by value and so lives in the task until the delay ends, whereas the world is
// a reference and must outlive the task. An empty action just waits.
engine::Task Util::ActionDelayTask(engine::World& world, std::function<void()> action, float delay) {
    co_await engine::Delay(world, delay);
    if (action) action();
}

void Util::ActionDelay(engine::Component& owner, std::function<void()> action, float delay) {
    ActionDelayTask(owner.world(), std::move(action), delay).Forget(owner.world(), &owner.object());
}

ScreenAspectRatio Util::GetScreenAspectRatio(engine::World& world) {
    auto& s = engine::Screen::Of(world);
    return GetScreenAspectRatio(s.width, s.height);
}

// The ratio is height over width, so the classes fit portrait screens: 1080 x 1920 gives 1.778 and
// is 16:9, while 1920 x 1080 gives 0.5625 and matches none.
ScreenAspectRatio Util::GetScreenAspectRatio(int width, int height) {
    engine::Log::Info("width=" + std::to_string(width) + ", height=" + std::to_string(height));
    // Also keeps the division below from meeting a width of zero.
    if (width <= 0 || height <= 0) return ScreenAspectRatio::None;
    const float r = static_cast<float>(height) / static_cast<float>(width);
    struct Class {
        ScreenAspectRatio ratio;
        float nominal;
    };
    static constexpr Class classes[] = {
        {ScreenAspectRatio::AR16By9, 16.0f / 9.0f},      {ScreenAspectRatio::AR18By9, 2.0f},
        {ScreenAspectRatio::AR19Point5By9, 19.5f / 9.0f}, {ScreenAspectRatio::AR19Point3By9, 19.3f / 9.0f},
        {ScreenAspectRatio::AR21By9, 21.0f / 9.0f},      {ScreenAspectRatio::AR16By10, 1.6f},
        {ScreenAspectRatio::AR4By3, 4.0f / 3.0f},        {ScreenAspectRatio::AR3By2, 1.5f},
    };
    // The closest two classes, 19.5:9 (2.1667) and 19.3:9 (2.1444), lie 0.022 apart, so with a
    // tolerance of 0.01 at most one class matches and the table's order does not matter. A
    // tolerance above 0.011 would make them overlap. For example, 1170 x 2532 gives 2.1641 and
    // counts as 19.5:9.
    for (const auto& c : classes)
        if (std::abs(static_cast<double>(c.nominal) - static_cast<double>(r)) <= 0.01) return c.ratio;
    return ScreenAspectRatio::None;
}

// Pads to three digits: 7 becomes 007, 42 becomes 042 and 100 stays. A negative level is written
// as it is. The text is both logged and returned.
std::string Util::GetLevelLogInfo(std::string_view type, int level) {
    std::string number = std::to_string(level);
    if (level >= 0 && level < 10)
        number = "00" + number;
    else if (level >= 0 && level < 100)
        number = "0" + number;
    std::string text = std::string(type) + "_Level_" + number;
    engine::Log::Info(text);
    return text;
}

namespace {

// The run's one random source, or a fresh clock-seeded one for a world without a device.
template <class Draw>
auto DrawFrom(engine::World& world, Draw draw) {
    // Both returns must yield the same type, since the return type is deduced from draw.
    if (auto* device = world.system<engine::Device>()) return draw(device->random());
    engine::Random fresh(engine::Random::TimeSeed());
    return draw(fresh);
}

}  // namespace

int Util::RandomRange(engine::World& world, int min, int maxExclusive) {
    return DrawFrom(world, [&](engine::Random& r) { return r.Range(min, maxExclusive); });
}

float Util::RandomRange(engine::World& world, float min, float maxExclusive) {
    return DrawFrom(world, [&](engine::Random& r) {
        const float v = r.Range(min, maxExclusive);
        // A draw that lands on the upper end becomes min: for 0 to 1, a drawn 1 returns 0. When
        // min is not below the upper end there is no value to exclude, and the draw is returned
        // unchanged.
        return v < maxExclusive || !(min < maxExclusive) ? v : min;  // the upper end is left out
    });
}

std::string Util::GetRandomAnimationState(engine::World& world, std::string_view state, int start, int end) {
    // Reversed bounds are accepted, and both ends can be drawn: the + 1 below makes up for the
    // excluded upper end. With start 3 and end 1 the suffix is 1, 2 or 3, after a space.
    if (end < start) std::swap(start, end);
    return std::string(state) + " " + std::to_string(RandomRange(world, start, end + 1));
}

// Builds a new vector on each call, so a caller may alter its own without affecting others.
std::vector<std::string> Util::GetToiletBodyPartNames() {
    return {"morvath_3D_rig:Shoulder_L", "morvath_3D_rig:Shoulder_R", "morvath_3D_rig:Head_M"};
}

}  // namespace Utils
