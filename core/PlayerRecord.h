// The player's saved record as a service of the world: every change to it is one intent
// operation that clamps the value, saves the record whole and raises OnRecordChange once.
// GlobalVariable::Of(world).GameData stays the read view everyone reads (and that tests may set
// up); nothing outside this service writes it.
//
// Rules callers rely on:
// - Each operation changes only its own fields, saves right after the change (in the order the
//   callers make them) and raises GlobalEvent::OnRecordChange once, after the save, also when the
//   save failed (logged) and when nothing had to change (the save still happens, as the game's
//   flow expects one after each of these steps). AddCoins raises OnCoinsChange as well.
// - Levels: the record's CurrentLevelId is the stored level. A run's level override (`--level N`)
//   is session state, never written: LevelToPlay() reads it in place of the stored level, and a
//   win advances it, leaving the stored level as it was. Both saturate at Constants::MaxLevelId.
// - Coins saturate at Constants::MaxCoins and never wrap; a spend below 0 is the caller's to
//   refuse first (the shop does), and the balance then stops at 0.
// - Skins are ids from 1, each unlocked once; KeepKnownSkins drops the ids the skin catalogue does
//   not have (one warning for all of them) and moves the skin in use to skin 1 when it was dropped.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/GameData.h"
#include "platform/world.h"

class PlayerRecord final {
public:
    explicit PlayerRecord(engine::World& world) : _world(world) {}

    // The world's record service.
    static PlayerRecord Of(engine::World& world) { return PlayerRecord(world); }

    // The read view (GlobalVariable::GameData).
    const GameData& data() const;

    // Loads the stored record into the view ("Load gameData" / "Init gameData"; see Util::LoadGameData).
    void Load();
    // Saves the view whole ("Save game data"); false (logged as an error) when it could not.
    bool Save();

    // Intent operations.
    void SetFirstStart(const DateTime& when);
    // A won level: the next one to play, saturating at MaxLevelId. Returns the level to play now.
    int AdvanceLevel();
    void AddCoins(int change);
    // True when the skin was not unlocked before.
    bool UnlockSkin(int id);
    void SelectSkin(int id);
    enum class Setting { Music, Sound, Vibrate };
    void SetSetting(Setting which, bool on);
    void MarkRated();
    void CloseTutorial();
    void KeepKnownSkins(const std::vector<int>& known);

    // The session's level: `--level N` for this run (1 to MaxLevelId), never written.
    void PlayLevelThisRun(int level);
    int LevelToPlay() const;

    // The record of a player who has played before: the first start long past, the tutorial
    // closed, everything else as at a first start. Tests, benchmarks and reports start from it.
    static GameData ReturningPlayer();
    // Writes record as the stored record of dataDir (made when missing); false with error set.
    static bool WriteStored(const std::filesystem::path& dataDir, const GameData& record, std::string& error);

private:
    GameData& view() const;
    void changed(bool save = true);
    engine::World& _world;
};
