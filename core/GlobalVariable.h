// Process-wide state of the game: the loaded save record and the session flags.
#pragma once

#include <optional>

#include "core/GameData.h"

struct GlobalVariable final {
    // The loaded record (Util::LoadGameData); read and changed in place, saved whole.
    static inline ::GameData GameData = ::GameData::Initial();
    // Set once by the start-up when the record had no first-start time; never cleared.
    static inline bool IsFirstSession = false;
    // `tether --level N`: the level this run plays in place of the saved one. Util::LoadGameData
    // puts it into the loaded record's CurrentLevelId without saving; the record is saved only by
    // the changes that normally save it (a win then stores N + 1, as after any win). The app sets
    // it before the start-up loads the record; nothing else writes it.
    static inline std::optional<int> LevelOverride;
};
