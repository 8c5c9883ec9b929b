// The saved player record: one instance per world (GlobalVariable::Of(world).GameData), changed in
// place by everyone and saved whole under "gameData" right after each change (Util::SaveGameData).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Constants.h"
#include "core/DateTime.h"

struct GameData {
    int32_t Coins = Constants::DefaultCoins;
    // The first start on this device; MinValue means not set yet.
    DateTime FirstTouchDateTime = DateTime::MinValue();
    // Number of the level to play next; raised on every win, not capped at the built-in levels.
    int32_t CurrentLevelId = 1;
    int32_t SkinId = 1;
    // Unlocked hero skins in unlock order, no duplicates. A fresh record made at the first start
    // holds {1} (Util::LoadGameData puts it there); the bare constructor leaves it empty.
    std::vector<int32_t> UnlockSkins;
    bool CloseTutorial = false;
    bool MusicEnable = true;
    bool SoundEnable = true;
    bool VibrateEnable = true;
    bool Rated = false;

    // The record of a first start: the defaults with skin 1 unlocked.
    static GameData Initial();

    nlohmann::json ToJson() const;

    // A field of a stored record that was missing, of the wrong kind or out of range.
    struct Problem {
        std::string field;
        std::string message;
    };
    // Reads a stored record. Every field that can't be used as stored falls back to its
    // first-start value (or is clamped into range) and is reported; the rest is kept.
    static GameData FromJson(const nlohmann::json& j, std::vector<Problem>& problems);

    bool operator==(const GameData&) const = default;
};
