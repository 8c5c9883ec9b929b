// Process-wide state of the game: the loaded save record and the session flags.
#pragma once

#include <optional>

#include "core/GameData.h"

struct GlobalVariable final {
    // The loaded record (Util::LoadGameData); read and changed in place, saved whole.
    static inline ::GameData GameData = ::GameData::Initial();
    // Set once by the start-up when the record had no first-start time; never cleared.
    static inline bool IsFirstSession = false;

    // `tether --level N` (set through Util::OverrideLevelForThisRun): this run plays level N in
    // place of the stored one. The record's CurrentLevelId reads N (and N + 1 after a win), but
    // saving always writes back the stored number: such a run never changes the stored level.
    static inline std::optional<int> LevelOverride;
    // The stored level number while the override is in force.
    static inline int StoredLevelId = 1;
};
