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

    // `tether --level N` (PlayerRecord::PlayLevelThisRun): the level this session plays in place
    // of the stored one, and plays on from after a win. Session state: it is never written, and
    // GameData.CurrentLevelId keeps the stored level (PlayerRecord::LevelToPlay reads either).
    std::optional<int> SessionLevel;

    // This world's variables.
    static GlobalVariable& Of(engine::World& world) { return world.Context<GlobalVariable>(); }
};
