/*
 * Carries out the operations on a world's player record: each fetches the one GameData held in
 * GlobalVariable, edits it in place and ends in changed(), which handles the save and then raises
 * OnRecordChange. Nothing is cached here, so other code that reads the world's record sees a
 * change at once. The level set for a single run is kept apart from the record, and LevelToPlay
 * chooses between the two.
 */
#include "core/PlayerRecord.h"

#include <algorithm>
#include <cstdint>

#include "core/Constants.h"
#include "core/GlobalEvent.h"
#include "core/GlobalVariable.h"
#include "core/Util.h"
#include "platform/log.h"
#include "platform/save_store.h"

GameData& PlayerRecord::view() const { return GlobalVariable::Of(_world).GameData; }
const GameData& PlayerRecord::data() const { return view(); }

void PlayerRecord::Load() { Utils::Util::LoadGameData(_world); }
bool PlayerRecord::Save() { return Utils::Util::SaveGameData(_world); }

// Saving comes before the notification, so listeners run after the write was tried. The result of
// Save is not looked at: listeners are told even when it returns false.
void PlayerRecord::changed(bool save) {
    if (save) Save();
    GlobalEvent::Of(_world).OnRecordChangeInvoke();
}

void PlayerRecord::SetFirstStart(const DateTime& when) {
    view().FirstTouchDateTime = when;
    changed();
}

int PlayerRecord::AdvanceLevel() {
    // Testing against MaxLevelId before adding keeps the number in range and the sum from
    // overflowing. Level 7 gives 8, -3 gives 1, and MaxLevelId stays where it is.
    auto next = [](int level) { return level < Constants::MaxLevelId ? std::max(level, 0) + 1 : Constants::MaxLevelId; };
    GlobalVariable& g = GlobalVariable::Of(_world);
    // A run with `--level N` plays on from N; the stored level stays as it was.
    if (g.SessionLevel) g.SessionLevel = next(*g.SessionLevel);
    else view().CurrentLevelId = next(view().CurrentLevelId);
    changed();
    return LevelToPlay();
}

void PlayerRecord::AddCoins(int change) {
    // The gain saturates at MaxCoins in Util::UpdateCoinsValue (which raises OnCoinsChange); a spend
    // stops at 0 here, so that no change can leave a balance the next start would reset.
    const int32_t coins = view().Coins;
    // Summed in 64 bits, since a large gain on a large balance could overflow 32. With 30 coins
    // and a change of -50 the sum is -20, so the change becomes -30 and the balance ends at 0.
    if (static_cast<int64_t>(coins) + change < 0) {
        engine::Log::Warning("PlayerRecord: spending " + std::to_string(-static_cast<int64_t>(change)) + " of " +
                             std::to_string(coins) + " coins; the balance stops at 0");
        change = -coins;
    }
    Utils::Util::UpdateCoinsValue(_world, change);
    changed();
}

// Returns true only if the id was added now; a skin already owned and an id below 1 both give
// false. New ids go to the end, which keeps the list in unlock order. changed() runs in every
// case.
bool PlayerRecord::UnlockSkin(int id) {
    auto& unlocked = view().UnlockSkins;
    const bool fresh = id >= 1 && std::find(unlocked.begin(), unlocked.end(), id) == unlocked.end();
    if (id < 1) engine::Log::Warning("PlayerRecord: skin " + std::to_string(id) + " is not a skin id; not unlocked");
    if (fresh) unlocked.push_back(id);
    changed();
    return fresh;
}

void PlayerRecord::SelectSkin(int id) {
    const auto& unlocked = view().UnlockSkins;
    // Only an unlocked skin is worn: any other id would dress the hero in a skin never got.
    if (std::find(unlocked.begin(), unlocked.end(), id) == unlocked.end())
        engine::Log::Warning("PlayerRecord: skin " + std::to_string(id) + " is not unlocked; the skin in use stays");
    else
        view().SkinId = id;
    // Also reached when the skin was refused, so OnRecordChange does not prove that SkinId
    // differs.
    changed();
}

void PlayerRecord::SetSetting(Setting which, bool on) {
    switch (which) {
        case Setting::Music: view().MusicEnable = on; break;
        case Setting::Sound: view().SoundEnable = on; break;
        case Setting::Vibrate: view().VibrateEnable = on; break;
    }
    changed();
}

void PlayerRecord::MarkRated() {
    view().Rated = true;
    changed();
}

void PlayerRecord::CloseTutorial() {
    view().CloseTutorial = true;
    changed();
}

// Removes unlocked skins that are not in known, keeping the order of the rest. With {1, 4, 9}
// unlocked, {1, 2, 9} known and skin 4 in use, the list becomes {1, 9} and skin 1 is worn.
void PlayerRecord::KeepKnownSkins(const std::vector<int>& known) {
    GameData& d = view();
    std::vector<int32_t> kept;
    std::string dropped;
    for (int32_t id : d.UnlockSkins) {
        if (std::find(known.begin(), known.end(), id) != known.end()) kept.push_back(id);
        else dropped += (dropped.empty() ? "" : ", ") + std::to_string(id);
    }
    // With nothing to drop, the record is neither saved nor announced.
    if (dropped.empty()) return;
    // The save below drops them from the stored record: the record as found is kept first.
    if (auto* store = _world.system<engine::SaveStore>(); store && store->HasKey(Utils::Util::GameDataKey)) {
        std::string error;
        // An empty result means that no copy was made; this is logged and the clean-up goes on.
        if (store->KeepCopyAside(Utils::Util::GameDataKey, error).empty())
            engine::Log::Error("PlayerRecord: could not keep a copy of the record aside: " + error);
    }
    // Skin 1 is put back even if known lacks it, so the list is never empty and the fallback below
    // is always an unlocked skin.
    if (std::find(kept.begin(), kept.end(), 1) == kept.end()) kept.insert(kept.begin(), 1);
    d.UnlockSkins = kept;
    std::string skinNote;
    if (std::find(kept.begin(), kept.end(), d.SkinId) == kept.end()) {
        skinNote = "; the skin in use, " + std::to_string(d.SkinId) + ", is now skin 1";
        d.SkinId = 1;
    }
    engine::Log::Warning("PlayerRecord: UnlockSkins: skins " + dropped + " are not in the skin catalogue; dropped" +
                         skinNote);
    changed();
}

// Sets the session's level without calling changed(), as the stored record is not touched. A
// number out of range leaves any level set earlier in force.
void PlayerRecord::PlayLevelThisRun(int level) {
    if (level < 1 || level > Constants::MaxLevelId) {
        engine::Log::Error("PlayerRecord: level " + std::to_string(level) + " is not from 1 to " +
                           std::to_string(Constants::MaxLevelId) + "; ignored");
        return;
    }
    GlobalVariable::Of(_world).SessionLevel = level;
}

int PlayerRecord::LevelToPlay() const {
    const GlobalVariable& g = GlobalVariable::Of(_world);
    return g.SessionLevel ? *g.SessionLevel : g.GameData.CurrentLevelId;
}

GameData PlayerRecord::ReturningPlayer() {
    GameData d = GameData::Initial();
    d.CloseTutorial = true;
    // A fixed time, so each call gives an equal record; any value other than MinValue counts as a
    // first start already made.
    d.FirstTouchDateTime = DateTime{2026, 1, 1, 0, 0, 0};
    return d;
}

bool PlayerRecord::WriteStored(const std::filesystem::path& dataDir, const GameData& record, std::string& error) {
    engine::SaveStore store(dataDir);
    // Collects what the store logs during Save, so that its last line can be handed back as the
    // error. On success error is left as it was.
    engine::LogCapture quiet;
    if (store.Save(Utils::Util::GameDataKey, record.ToJson())) return true;
    error = quiet.lines().empty() ? "cannot save the record in " + dataDir.string() : quiet.lines().back().text;
    return false;
}
