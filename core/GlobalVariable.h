// The game's state that is not a component's: the loaded save record and the session flags.
// Each world has its own (GlobalVariable::Of), made with the world and gone with it, so a new
// world starts from the first-start record.
#pragma once

#include <optional>

#include "core/GameData.h"
#include "platform/world.h"

struct GlobalVariable final {
    // The loaded record (Util::LoadGameData); read and changed in place, saved whole.
    ::GameData GameData = ::GameData::Initial();
    // Set once by the start-up when the record had no first-start time; never cleared.
    bool IsFirstSession = false;

    // `tether --level N` (set through Util::OverrideLevelForThisRun): this run plays level N in
    // place of the stored one. The record's CurrentLevelId reads N (and N + 1 after a win), but
    // saving always writes back the stored number: such a run never changes the stored level.
    std::optional<int> LevelOverride;
    // The stored level number while the override is in force.
    int StoredLevelId = 1;

    // This world's variables.
    static GlobalVariable& Of(engine::World& world) { return world.Context<GlobalVariable>(); }
};
