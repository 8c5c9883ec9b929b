// The save record: first-start defaults, a full round trip through the store, and stored records
// that can't be used as they are (unreadable, fields missing or out of range).
#include <gtest/gtest.h>

#include "core/flow/FlowFixture.h"
#include "core/GlobalEvent.h"
#include "core/PlayerRecord.h"
#include "core/Util.h"
#include "platform/log.h"

using flowtest::WorldTest;
using Utils::Util;

namespace {

// All the parts must be in one and the same line, in any order, and the level must match exactly:
// a warning does not count as an error.
bool AnyLineHas(const engine::LogCapture& log, engine::LogLevel level, std::initializer_list<std::string> parts) {
    for (auto& l : log.lines()) {
        if (l.level != level) continue;
        bool all = true;
        for (auto& p : parts) all = all && l.text.find(p) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// Returns bare file names, so callers join them with the folder before reading or removing.
// Matching by prefix leaves room for whatever follows "broken" in the name.
std::vector<std::string> BrokenCopies(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (auto& n : testsupport::TempDir::List(dir))
        if (n.rfind("gameData.json.broken", 0) == 0) out.push_back(n);
    return out;
}

}  // namespace

using GameDataStore = WorldTest;

TEST_F(GameDataStore, FirstStartGivesTheDefaultsWithoutWritingAnything) {
    engine::LogCapture log;
    GlobalVariable::Of(*world).GameData.Coins = 5;  // whatever was there before goes
    Util::LoadGameData(*world);
    EXPECT_TRUE(log.contains("Init gameData"));
    EXPECT_FALSE(log.contains("Load gameData"));
    const GameData& d = GlobalVariable::Of(*world).GameData;
    EXPECT_EQ(d.Coins, 1000);
    // The minimum date stands for a player who has not started yet. SetFirstStart puts a real one
    // in its place.
    EXPECT_TRUE(d.FirstTouchDateTime.IsMinValue());
    EXPECT_EQ(d.CurrentLevelId, 1);
    EXPECT_EQ(d.SkinId, 1);
    EXPECT_EQ(d.UnlockSkins, std::vector<int32_t>{1});
    EXPECT_FALSE(d.CloseTutorial);
    EXPECT_TRUE(d.MusicEnable);
    EXPECT_TRUE(d.SoundEnable);
    EXPECT_TRUE(d.VibrateEnable);
    EXPECT_FALSE(d.Rated);
    EXPECT_FALSE(store->HasKey("gameData")) << "the first-start record is saved by the start-up, not by the load";
}

TEST_F(GameDataStore, EveryFieldSurvivesASaveAndALoadInAFreshProcess) {
    // A reference into the world's own record, so these assignments are what the save writes. Each
    // value differs from its first-start default, so a field that is not stored comes back visibly
    // wrong.
    GameData& d = GlobalVariable::Of(*world).GameData;
    d.Coins = 73;
    d.FirstTouchDateTime = DateTime{2026, 2, 28, 23, 59, 58};
    d.CurrentLevelId = 31;
    // The skin has to be among the unlocked ones set below, since a load replaces a skin that is
    // not unlocked. The list is out of order on purpose: its order must survive as well.
    d.SkinId = 4;
    d.UnlockSkins = {1, 7, 4};
    d.CloseTutorial = true;
    d.MusicEnable = false;
    d.SoundEnable = false;
    d.VibrateEnable = false;
    d.Rated = true;
    // A copy, because d keeps following the first world's record.
    const GameData saved = d;
    engine::LogCapture log;
    ASSERT_TRUE(Util::SaveGameData(*world));
    EXPECT_TRUE(log.contains("Save game data"));

    // A second world with a store of its own on the same folder stands in for the fresh process:
    // only the file connects the two.
    engine::World other;
    other.AddSystem<engine::SaveStore>(dir.path());
    Util::LoadGameData(other);
    EXPECT_TRUE(log.contains("Load gameData"));
    EXPECT_EQ(GlobalVariable::Of(other).GameData, saved);
    // A good record must load without being put aside and without an error.
    EXPECT_TRUE(BrokenCopies(dir.path()).empty());
    for (auto& l : log.lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

TEST_F(GameDataStore, AnUnreadableRecordIsKeptAsideAndPlayStartsFromTheDefaults) {
    const std::string garbage = "{\"Coins\": 12, \"CurrentLevelId\": 9";  // cut short
    // Written straight to the file, past the store, since a save could not produce a half-finished
    // record.
    testsupport::WriteFile(dir / "gameData.json", garbage);
    engine::LogCapture log;
    Util::LoadGameData(*world);
    EXPECT_EQ(GlobalVariable::Of(*world).GameData, GameData::Initial());
    EXPECT_TRUE(AnyLineHas(log, engine::LogLevel::Error, {"gameData.json"}));
    auto kept = BrokenCopies(dir.path());
    ASSERT_EQ(kept.size(), 1u);
    // The copy is compared byte for byte, so what the player had can still be recovered by hand.
    EXPECT_EQ(testsupport::ReadFile(dir / kept[0]), garbage) << "nothing of the old file is lost";

    // The next save writes a fresh record beside the kept one.
    GlobalVariable::Of(*world).GameData.CurrentLevelId = 2;
    ASSERT_TRUE(Util::SaveGameData(*world));
    // A new world on the same folder, so the level below can only come from the file just saved.
    // The count of copies staying at 1 shows that the fresh record loaded without complaint.
    MakeWorld();
    Util::LoadGameData(*world);
    EXPECT_EQ(GlobalVariable::Of(*world).GameData.CurrentLevelId, 2);
    EXPECT_EQ(BrokenCopies(dir.path()).size(), 1u);
}

// A stored record whose fields can't be used as stored: each bad field gets its first-start value
// (or is clamped), the error names the file and the field, the good fields are kept, and the
// record as found is kept aside before the next save rewrites it.
TEST_F(GameDataStore, BadFieldsAreReplacedOneByOneAndNamedInTheLog) {
    // Each case lays its patch over a good record. The field is the text the error must contain:
    // "UnlockSkins[" with its bracket asks for the single entry to be named, not just the list.
    struct Case {
        const char* name;
        nlohmann::json patch;  // null value: the field is removed
        const char* field;
        std::function<void(const GameData&)> check;
    };
    // Values of the wrong type or with no sensible nearest value fall back to the first-start one,
    // while numbers merely out of range may be clamped: -40 coins become 0, and the largest int
    // becomes MaxCoins. In the skin list each entry is judged alone, so {5, 5, -1, "x", 2} keeps
    // the first 5 and the 2.
    const std::vector<Case> cases = {
        {"level 0", {{"CurrentLevelId", 0}}, "CurrentLevelId", [](const GameData& d) { EXPECT_EQ(d.CurrentLevelId, 1); }},
        {"level -5", {{"CurrentLevelId", -5}}, "CurrentLevelId", [](const GameData& d) { EXPECT_EQ(d.CurrentLevelId, 1); }},
        {"level text", {{"CurrentLevelId", "7"}}, "CurrentLevelId", [](const GameData& d) { EXPECT_EQ(d.CurrentLevelId, 1); }},
        {"level too big", {{"CurrentLevelId", 1e12}}, "CurrentLevelId", [](const GameData& d) { EXPECT_EQ(d.CurrentLevelId, 1); }},
        {"no skin list", {{"UnlockSkins", nullptr}}, "UnlockSkins",
         [](const GameData& d) { EXPECT_EQ(d.UnlockSkins, std::vector<int32_t>{1}); }},
        {"skin list not a list", {{"UnlockSkins", "1,2"}}, "UnlockSkins",
         [](const GameData& d) { EXPECT_EQ(d.UnlockSkins, std::vector<int32_t>{1}); }},
        {"bad skin entries", {{"UnlockSkins", {5, 5, -1, "x", 2}}}, "UnlockSkins[",
         [](const GameData& d) { EXPECT_EQ(d.UnlockSkins, (std::vector<int32_t>{5, 2})); }},
        {"empty skin list", {{"UnlockSkins", nlohmann::json::array()}}, "UnlockSkins",
         [](const GameData& d) { EXPECT_EQ(d.UnlockSkins, std::vector<int32_t>{1}); }},
        {"negative coins", {{"Coins", -40}}, "Coins", [](const GameData& d) { EXPECT_EQ(d.Coins, 0); }},
        {"skin 0", {{"SkinId", 0}}, "SkinId", [](const GameData& d) { EXPECT_EQ(d.SkinId, 1); }},
        {"skin not unlocked", {{"SkinId", 77}}, "SkinId", [](const GameData& d) { EXPECT_EQ(d.SkinId, 1); }},
        {"coins above the maximum", {{"Coins", 2147483647}}, "Coins",
         [](const GameData& d) { EXPECT_EQ(d.Coins, Constants::MaxCoins); }},
        // A win must not carry the number past the int's range: it saturates where --level stops.
        {"level at the int's top", {{"CurrentLevelId", 2147483647}}, "CurrentLevelId",
         [](const GameData& d) { EXPECT_EQ(d.CurrentLevelId, Constants::MaxLevelId); }},
        // A large value is quoted in a short excerpt, never printed whole.
        {"a large value", {{"Coins", nlohmann::json::parse(std::string(40, '[') + "\"" + std::string(200000, '9') + "\"" + std::string(40, ']'))}},
         "Coins", [](const GameData& d) { EXPECT_EQ(d.Coins, Constants::DefaultCoins); }},
        {"switch as text", {{"MusicEnable", "no"}}, "MusicEnable", [](const GameData& d) { EXPECT_TRUE(d.MusicEnable); }},
        {"no rated flag", {{"Rated", nullptr}}, "Rated", [](const GameData& d) { EXPECT_FALSE(d.Rated); }},
        {"bad date", {{"FirstTouchDateTime", "2026-02-30T10:00:00"}}, "FirstTouchDateTime",
         [](const GameData& d) { EXPECT_TRUE(d.FirstTouchDateTime.IsMinValue()); }},
    };
    // The fields compared after each load are set away from their defaults here, so a load that
    // threw the whole record away could not pass as one that repaired a single field.
    GameData good = GameData::Initial();
    good.Coins = 321;
    good.CurrentLevelId = 12;
    good.SkinId = 3;
    good.UnlockSkins = {1, 3};
    good.MusicEnable = false;
    good.Rated = true;
    good.FirstTouchDateTime = DateTime{2025, 1, 2, 3, 4, 5};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The copies of the previous case are removed first, so that the count of exactly one
        // below belongs to this case.
        for (auto& n : BrokenCopies(dir.path())) std::filesystem::remove(dir / n);
        nlohmann::json j = good.ToJson();
        // Null in a patch means the key goes missing. It is never stored as a null value.
        for (auto& [k, v] : c.patch.items()) {
            if (v.is_null())
                j.erase(k);
            else
                j[k] = v;
        }
        testsupport::WriteFile(dir / "gameData.json", j.dump());
        engine::LogCapture log;
        // The same world serves all the cases. This works because a load replaces the whole
        // record, leaving nothing over from the case before.
        Util::LoadGameData(*world);
        const GameData& d = GlobalVariable::Of(*world).GameData;
        c.check(d);
        EXPECT_TRUE(AnyLineHas(log, engine::LogLevel::Error, {"gameData.json", c.field})) << "error names file and field";
        // The limit covers all lines of all cases, but the large value is the one that strains it:
        // quoted whole it would take over 200,000 characters. The failure message is cut short for
        // the same reason.
        for (auto& l : log.lines()) EXPECT_LT(l.text.size(), 400u) << l.text.substr(0, 200);
        // The fields that were fine are kept.
        const std::string field = c.field;
        if (field != "Coins") {
            EXPECT_EQ(d.Coins, 321);
        }
        // The prefix test also covers the field written "UnlockSkins[". SkinId has no such check,
        // since skin 3 is itself replaced when the repaired list no longer holds it, as with {5,
        // 2}.
        if (field.rfind("UnlockSkins", 0) != 0) {
            EXPECT_EQ(d.UnlockSkins, (std::vector<int32_t>{1, 3}));
        }
        if (field != "CurrentLevelId") {
            EXPECT_EQ(d.CurrentLevelId, 12);
        }
        ASSERT_EQ(BrokenCopies(dir.path()).size(), 1u) << "the record as found is kept aside";
        // Compared as parsed JSON, so the spacing and key order of the copy do not matter.
        EXPECT_EQ(nlohmann::json::parse(testsupport::ReadFile(dir / BrokenCopies(dir.path())[0])), j);
    }
}

TEST_F(GameDataStore, ARecordThatIsNotAnObjectGivesTheFirstStartRecord) {
    // This is valid JSON of the wrong shape, so it gets past the parser and has to be caught
    // afterwards. No single field is to blame, and the error speaks of the "record" instead.
    testsupport::WriteFile(dir / "gameData.json", "[1, 2, 3]");
    engine::LogCapture log;
    GlobalVariable::Of(*world).GameData.CurrentLevelId = 9;
    Util::LoadGameData(*world);
    EXPECT_EQ(GlobalVariable::Of(*world).GameData, GameData::Initial());
    EXPECT_TRUE(AnyLineHas(log, engine::LogLevel::Error, {"gameData.json", "record"}));
}

// `tether --level N`: the run plays N and plays on from it; the stored number stays, even after a
// win, and the record never holds the session's level (no save can write it).
TEST_F(GameDataStore, TheLevelOverrideIsPlayedButNeverSaved) {
    GlobalVariable::Of(*world).GameData.CurrentLevelId = 5;
    GlobalVariable::Of(*world).GameData.Coins = 900;
    ASSERT_TRUE(Util::SaveGameData(*world));
    // The level and coins just saved are all that carries over into this world.
    MakeWorld();

    PlayerRecord record = PlayerRecord::Of(*world);
    // The override is set before the load, as at a start with the flag, and the load must not wipe
    // it.
    record.PlayLevelThisRun(3);
    record.Load();
    EXPECT_EQ(record.LevelToPlay(), 3);
    EXPECT_EQ(record.data().CurrentLevelId, 5) << "the record keeps the stored level";
    EXPECT_EQ(record.data().Coins, 900);

    // Saving the whole record is the risky moment: the level written with the 900 + 50 coins must
    // be the stored 5, not the 3 being played.
    record.AddCoins(50);  // another change saves the record whole
    auto stored = store->Load("gameData");
    EXPECT_EQ(stored.value["CurrentLevelId"], 5) << "the flag alone leaves the stored level";
    EXPECT_EQ(stored.value["Coins"], 950);

    // The win moves the session from 3 to 4. Had it counted for the record, the store would now
    // hold 4 or 6 instead of 5.
    EXPECT_EQ(record.AdvanceLevel(), 4) << "a win of level 3 plays level 4 next";
    EXPECT_EQ(store->Load("gameData").value["CurrentLevelId"], 5) << "a win under the flag leaves the stored level";
    record.Load();
    EXPECT_EQ(record.LevelToPlay(), 4) << "a later load keeps the session's level";
}

// Every change goes through one operation: it clamps, saves the record whole at once and raises
// the change event once (coins raise their own event too).
TEST_F(GameDataStore, EachOperationClampsSavesAndRaisesOneChangeEvent) {
    // The load fills in the first-start record, as nothing is stored yet, so the steps below begin
    // at level 1 with 1000 coins and only skin 1 unlocked.
    PlayerRecord record = PlayerRecord::Of(*world);
    record.Load();
    int changes = 0, coinEvents = 0;
    // The handlers count through references to the two locals, which are declared first and so
    // outlive the subscriptions.
    auto onChange = GlobalEvent::Of(*world).OnRecordChange.Subscribe([&] { ++changes; });
    auto onCoins = GlobalEvent::Of(*world).OnCoinsChange.Subscribe([&] { ++coinEvents; });
    struct Step {
        const char* name;
        std::function<void()> run;
        std::function<void(const nlohmann::json&)> stored;
    };
    // The steps build on each other and must stay in order: 1000 + 250 = 1250, then a jump to the
    // top, then down to 0, and skin 4 can be selected only because it was unlocked before. The
    // smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int.
    const std::vector<Step> steps = {
        {"first start", [&] { record.SetFirstStart(DateTime{2026, 3, 4, 5, 6, 7}); },
         [](const nlohmann::json& j) { EXPECT_EQ(j["FirstTouchDateTime"], "2026-03-04T05:06:07"); }},
        {"win", [&] { EXPECT_EQ(record.AdvanceLevel(), 2); }, [](const nlohmann::json& j) { EXPECT_EQ(j["CurrentLevelId"], 2); }},
        {"coins", [&] { record.AddCoins(250); }, [](const nlohmann::json& j) { EXPECT_EQ(j["Coins"], 1250); }},
        {"coins past the top", [&] { record.AddCoins(2147483647); },
         [](const nlohmann::json& j) { EXPECT_EQ(j["Coins"], Constants::MaxCoins); }},
        {"spend past 0", [&] { record.AddCoins(-2147483647 - 1); }, [](const nlohmann::json& j) { EXPECT_EQ(j["Coins"], 0); }},
        {"unlock", [&] { EXPECT_TRUE(record.UnlockSkin(4)); },
         [](const nlohmann::json& j) { EXPECT_EQ(j["UnlockSkins"], nlohmann::json({1, 4})); }},
        {"unlock again", [&] { EXPECT_FALSE(record.UnlockSkin(4)); },
         [](const nlohmann::json& j) { EXPECT_EQ(j["UnlockSkins"], nlohmann::json({1, 4})); }},
        {"select", [&] { record.SelectSkin(4); }, [](const nlohmann::json& j) { EXPECT_EQ(j["SkinId"], 4); }},
        {"select a locked skin", [&] { record.SelectSkin(9); }, [](const nlohmann::json& j) { EXPECT_EQ(j["SkinId"], 4); }},
        {"music off", [&] { record.SetSetting(PlayerRecord::Setting::Music, false); },
         [](const nlohmann::json& j) { EXPECT_EQ(j["MusicEnable"], false); }},
        {"vibration off", [&] { record.SetSetting(PlayerRecord::Setting::Vibrate, false); },
         [](const nlohmann::json& j) { EXPECT_EQ(j["VibrateEnable"], false); }},
        {"rated", [&] { record.MarkRated(); }, [](const nlohmann::json& j) { EXPECT_EQ(j["Rated"], true); }},
        {"tutorial", [&] { record.CloseTutorial(); }, [](const nlohmann::json& j) { EXPECT_EQ(j["CloseTutorial"], true); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const int before = changes;
        s.run();
        // This holds for the steps that change nothing too: unlocking a skin twice or selecting a
        // locked one still raises the event once, so listeners cannot take it as proof that a
        // value differs.
        EXPECT_EQ(changes, before + 1);
        // Read back from the store right after the step, which shows that the operation saved by
        // itself.
        s.stored(store->Load("gameData").value);
    }
    // One for each of the three AddCoins steps, the two clamped ones included. No other step may
    // raise it.
    EXPECT_EQ(coinEvents, 3);
}

// The level number saturates where `--level` stops: a win there plays that level again, and the
// session's level does the same; no win can wrap the number.
TEST_F(GameDataStore, TheLevelSaturatesAtTheHighestLevel) {
    // Only the level is given. The load fills in the other fields and brings the level down to the
    // highest one allowed.
    testsupport::WriteFile(dir / "gameData.json", R"({"CurrentLevelId": 2147483647})");
    PlayerRecord record = PlayerRecord::Of(*world);
    record.Load();
    EXPECT_EQ(record.LevelToPlay(), Constants::MaxLevelId);
    // A win at the top returns the same level, where a plain increment would go on past it.
    EXPECT_EQ(record.AdvanceLevel(), Constants::MaxLevelId);
    EXPECT_EQ(store->Load("gameData").value["CurrentLevelId"], Constants::MaxLevelId);
    record.PlayLevelThisRun(Constants::MaxLevelId);
    EXPECT_EQ(record.AdvanceLevel(), Constants::MaxLevelId);
    engine::LogCapture log;
    // One above the top logs an error and leaves the level to play at the highest. The number
    // looked for below is MaxLevelId + 1 written out, so it has to change along with that
    // constant.
    record.PlayLevelThisRun(Constants::MaxLevelId + 1);
    EXPECT_EQ(record.LevelToPlay(), Constants::MaxLevelId);
    EXPECT_TRUE(AnyLineHas(log, engine::LogLevel::Error, {"100001"}));
}

// Unlocked skins the catalogue does not have are dropped with one warning (the record as found is
// kept aside first), and the skin in use follows when it was one of them.
TEST_F(GameDataStore, UnknownUnlockedSkinsAreDroppedWithOneWarning) {
    // Skin 40 is both in use and unlocked, so the load has no reason to replace it. Only the
    // comparison with the catalogue can find it unknown.
    testsupport::WriteFile(dir / "gameData.json", R"({"SkinId": 40, "UnlockSkins": [1, 3, 40, 77]})");
    PlayerRecord record = PlayerRecord::Of(*world);
    record.Load();
    // Capturing starts after the load, which has errors of its own to report about the fields this
    // short record lacks.
    engine::LogCapture log;
    record.KeepKnownSkins({1, 2, 3, 4});
    EXPECT_EQ(record.data().UnlockSkins, (std::vector<int32_t>{1, 3}));
    // Skin 40 went with the dropped ones, so the skin in use falls back to 1, which is still
    // unlocked.
    EXPECT_EQ(record.data().SkinId, 1);
    int warnings = 0;
    for (auto& l : log.lines()) warnings += l.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    // Both numbers must stand in the one line, which is how several dropped skins can share a
    // single warning.
    EXPECT_TRUE(AnyLineHas(log, engine::LogLevel::Warning, {"40, 77", "dropped"}));
    EXPECT_EQ(store->Load("gameData").value["UnlockSkins"], nlohmann::json({1, 3}));
    bool keptAside = false;
    // The copies are searched by content, not counted, since the load may have put one aside for
    // the missing fields as well.
    for (auto& n : BrokenCopies(dir.path()))
        keptAside |= testsupport::ReadFile(dir / n).find("77") != std::string::npos;
    EXPECT_TRUE(keptAside);
    log.clear();
    // The first call saved the shortened list, so a second one with the same catalogue finds
    // nothing to do and must not warn at every start.
    record.KeepKnownSkins({1, 2, 3, 4});
    EXPECT_TRUE(log.lines().empty()) << "nothing left to drop, nothing said";
}

TEST_F(GameDataStore, WithoutAStoreTheLoadUsesTheDefaultsAndTheSaveReportsFailure) {
    // A world of its own without a SaveStore, as the fixture's world already has one.
    engine::World bare;
    engine::LogCapture log;
    GlobalVariable::Of(bare).GameData.CurrentLevelId = 8;
    Util::LoadGameData(bare);
    // The level 8 set above is gone: even with nowhere to load from, the record is reset instead
    // of being left as it was.
    EXPECT_EQ(GlobalVariable::Of(bare).GameData, GameData::Initial());
    // The caller learns of the failure from the return value, and the log gives the reason.
    EXPECT_FALSE(Util::SaveGameData(bare));
    EXPECT_TRUE(AnyLineHas(log, engine::LogLevel::Error, {"no save store"}));
}

TEST_F(GameDataStore, AFailedWriteIsReportedAsAnErrorNotAsASuccess) {
    // A plain file sits where the store expects its folder. Nothing can be created beneath a file,
    // so the write fails whatever rights the test runs with.
    testsupport::WriteFile(dir / "blocker", "a file where the data folder should be");
    engine::World w;
    w.AddSystem<engine::SaveStore>(dir / "blocker");
    engine::LogCapture log;
    // The result must be false and the error must name the record, so that neither the caller nor
    // a reader of the log takes the progress as stored.
    EXPECT_FALSE(Util::SaveGameData(w));
    EXPECT_TRUE(AnyLineHas(log, engine::LogLevel::Error, {"gameData", "not saved"}));
}
