// Static helpers shared by the whole game: the save record's load and save, coins, delayed
// actions, the screen's shape class, analytics level names, random animation variants.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "platform/scene.h"
#include "platform/tasks.h"

namespace Utils {

class Util final {
public:
    // Key of the record in the save-data store.
    static constexpr std::string_view GameDataKey = "gameData";

    // Loads the record into GlobalVariable::GameData. A stored record logs "Load gameData"; none
    // logs "Init gameData" and gives the first-start record (skin 1 unlocked), not saved yet.
    // A file that can't be read is kept aside by the store and the first-start record is used;
    // fields that are missing or out of range are logged with the file and field, replaced by
    // their first-start value (or clamped), and a copy of the file as found is kept aside.
    // A world without a save store logs an error and uses the first-start record.
    static void LoadGameData(engine::World& world);
    // Logs "Save game data" and saves GlobalVariable::GameData whole under GameDataKey. Returns
    // false (logged as an error) when the store is missing or the write failed.
    static bool SaveGameData(engine::World& world);

    // Adds value (negative to spend) to the coins and raises GlobalEvent::OnCoinsChange. The
    // balance saturates at Constants::MaxCoins (a warning is logged when it does). Neither
    // saves nor tests the balance: callers test before spending and save afterwards.
    static void UpdateCoinsValue(engine::World& world, int value);

    // Waits delay seconds of scaled game time (slow motion lengthens it), tested at the frame's
    // task step, then runs action if set. Started and never awaited; bound to owner, so it ends
    // without running when the owner's object is destroyed first.
    static void ActionDelay(engine::Component& owner, std::function<void()> action, float delay);
    // The same wait as a task, for callers that bind or await it themselves.
    static engine::Task ActionDelayTask(engine::World& world, std::function<void()> action, float delay);

    // The shape class of the world's screen (engine::Screen); logs "width={0}, height={1}".
    static ScreenAspectRatio GetScreenAspectRatio(engine::World& world);
    static ScreenAspectRatio GetScreenAspectRatio(int width, int height);

    // type + "_Level_" + level with at least three digits ("Win", 9 -> Win_Level_009); logged.
    static std::string GetLevelLogInfo(std::string_view type, int level);

    // state + " " + a random whole number from start to end, both included ("Action", 1, 4 ->
    // "Action 3"), drawn from the run's random source (the world's Device, seeded by --seed), so
    // that a seeded run draws the same variants; a world without a device draws from a new
    // clock-seeded generator at every call.
    static std::string GetRandomAnimationState(engine::World& world, std::string_view state, int start, int end);
    // A whole number in [min, maxExclusive) from the run's random source (see above).
    static int RandomRange(engine::World& world, int min, int maxExclusive);
    // A number in [min, max) from the run's random source (see above).
    static float RandomRange(engine::World& world, float min, float maxExclusive);

    // The toilet rig's joints that may be torn off, in this order.
    static std::vector<std::string> GetToiletBodyPartNames();
};

}  // namespace Utils
