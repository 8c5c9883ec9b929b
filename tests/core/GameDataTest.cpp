// The save record: first-start defaults, a full round trip through the store, and stored records
// that can't be used as they are (unreadable, fields missing or out of range).
#include <gtest/gtest.h>

#include "core/flow/FlowFixture.h"
#include "core/Util.h"
#include "platform/log.h"

using flowtest::WorldTest;
using Utils::Util;

namespace {

bool AnyLineHas(const engine::LogCapture& log, engine::LogLevel level, std::initializer_list<std::string> parts) {
    for (auto& l : log.lines()) {
        if (l.level != level) continue;
        bool all = true;
        for (auto& p : parts) all = all && l.text.find(p) != std::string::npos;
        if (all) return true;
    }
    return false;
}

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
    GameData& d = GlobalVariable::Of(*world).GameData;
    d.Coins = 73;
    d.FirstTouchDateTime = DateTime{2026, 2, 28, 23, 59, 58};
    d.CurrentLevelId = 31;
    d.SkinId = 4;
    d.UnlockSkins = {1, 7, 4};
    d.CloseTutorial = true;
    d.MusicEnable = false;
    d.SoundEnable = false;
    d.VibrateEnable = false;
    d.Rated = true;
    const GameData saved = d;
    engine::LogCapture log;
    ASSERT_TRUE(Util::SaveGameData(*world));
    EXPECT_TRUE(log.contains("Save game data"));

    engine::World other;
    other.AddSystem<engine::SaveStore>(dir.path());
    Util::LoadGameData(other);
    EXPECT_TRUE(log.contains("Load gameData"));
    EXPECT_EQ(GlobalVariable::Of(other).GameData, saved);
    EXPECT_TRUE(BrokenCopies(dir.path()).empty());
    for (auto& l : log.lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

TEST_F(GameDataStore, AnUnreadableRecordIsKeptAsideAndPlayStartsFromTheDefaults) {
    const std::string garbage = "{\"Coins\": 12, \"CurrentLevelId\": 9";  // cut short
    testsupport::WriteFile(dir / "gameData.json", garbage);
    engine::LogCapture log;
    Util::LoadGameData(*world);
    EXPECT_EQ(GlobalVariable::Of(*world).GameData, GameData::Initial());
    EXPECT_TRUE(AnyLineHas(log, engine::LogLevel::Error, {"gameData.json"}));
    auto kept = BrokenCopies(dir.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(testsupport::ReadFile(dir / kept[0]), garbage) << "nothing of the old file is lost";

    // The next save writes a fresh record beside the kept one.
    GlobalVariable::Of(*world).GameData.CurrentLevelId = 2;
    ASSERT_TRUE(Util::SaveGameData(*world));
    MakeWorld();
    Util::LoadGameData(*world);
    EXPECT_EQ(GlobalVariable::Of(*world).GameData.CurrentLevelId, 2);
    EXPECT_EQ(BrokenCopies(dir.path()).size(), 1u);
}

// A stored record whose fields can't be used as stored: each bad field gets its first-start value
// (or is clamped), the error names the file and the field, the good fields are kept, and the
// record as found is kept aside before the next save rewrites it.
TEST_F(GameDataStore, BadFieldsAreReplacedOneByOneAndNamedInTheLog) {
    struct Case {
        const char* name;
        nlohmann::json patch;  // null value: the field is removed
        const char* field;
        std::function<void(const GameData&)> check;
    };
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
        {"switch as text", {{"MusicEnable", "no"}}, "MusicEnable", [](const GameData& d) { EXPECT_TRUE(d.MusicEnable); }},
        {"no rated flag", {{"Rated", nullptr}}, "Rated", [](const GameData& d) { EXPECT_FALSE(d.Rated); }},
        {"bad date", {{"FirstTouchDateTime", "2026-02-30T10:00:00"}}, "FirstTouchDateTime",
         [](const GameData& d) { EXPECT_TRUE(d.FirstTouchDateTime.IsMinValue()); }},
    };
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
        for (auto& n : BrokenCopies(dir.path())) std::filesystem::remove(dir / n);
        nlohmann::json j = good.ToJson();
        for (auto& [k, v] : c.patch.items()) {
            if (v.is_null())
                j.erase(k);
            else
                j[k] = v;
        }
        testsupport::WriteFile(dir / "gameData.json", j.dump());
        engine::LogCapture log;
        Util::LoadGameData(*world);
        const GameData& d = GlobalVariable::Of(*world).GameData;
        c.check(d);
        EXPECT_TRUE(AnyLineHas(log, engine::LogLevel::Error, {"gameData.json", c.field})) << "error names file and field";
        // The fields that were fine are kept.
        const std::string field = c.field;
        if (field != "Coins") {
            EXPECT_EQ(d.Coins, 321);
        }
        if (field.rfind("UnlockSkins", 0) != 0) {
            EXPECT_EQ(d.UnlockSkins, (std::vector<int32_t>{1, 3}));
        }
        if (field != "CurrentLevelId") {
            EXPECT_EQ(d.CurrentLevelId, 12);
        }
        ASSERT_EQ(BrokenCopies(dir.path()).size(), 1u) << "the record as found is kept aside";
        EXPECT_EQ(nlohmann::json::parse(testsupport::ReadFile(dir / BrokenCopies(dir.path())[0])), j);
    }
}

TEST_F(GameDataStore, ARecordThatIsNotAnObjectGivesTheFirstStartRecord) {
    testsupport::WriteFile(dir / "gameData.json", "[1, 2, 3]");
    engine::LogCapture log;
    GlobalVariable::Of(*world).GameData.CurrentLevelId = 9;
    Util::LoadGameData(*world);
    EXPECT_EQ(GlobalVariable::Of(*world).GameData, GameData::Initial());
    EXPECT_TRUE(AnyLineHas(log, engine::LogLevel::Error, {"gameData.json", "record"}));
}

// `tether --level N`: the run plays N; the stored number stays, even after a win.
TEST_F(GameDataStore, TheLevelOverrideIsPlayedButNeverSaved) {
    GlobalVariable::Of(*world).GameData.CurrentLevelId = 5;
    GlobalVariable::Of(*world).GameData.Coins = 900;
    ASSERT_TRUE(Util::SaveGameData(*world));
    MakeWorld();

    Util::OverrideLevelForThisRun(*world, 3);
    Util::LoadGameData(*world);
    EXPECT_EQ(GlobalVariable::Of(*world).GameData.CurrentLevelId, 3);
    EXPECT_EQ(GlobalVariable::Of(*world).GameData.Coins, 900);

    GlobalVariable::Of(*world).GameData.Coins = 950;  // another change saves the record whole
    ASSERT_TRUE(Util::SaveGameData(*world));
    auto stored = store->Load("gameData");
    EXPECT_EQ(stored.value["CurrentLevelId"], 5) << "the flag alone leaves the stored level";
    EXPECT_EQ(stored.value["Coins"], 950);

    GlobalVariable::Of(*world).GameData.CurrentLevelId = 4;  // a win of level 3
    ASSERT_TRUE(Util::SaveGameData(*world));
    EXPECT_EQ(store->Load("gameData").value["CurrentLevelId"], 5) << "a win under the flag leaves the stored level";
    EXPECT_EQ(GlobalVariable::Of(*world).GameData.CurrentLevelId, 4) << "the run goes on to the next level";
}

TEST_F(GameDataStore, WithoutAStoreTheLoadUsesTheDefaultsAndTheSaveReportsFailure) {
    engine::World bare;
    engine::LogCapture log;
    GlobalVariable::Of(bare).GameData.CurrentLevelId = 8;
    Util::LoadGameData(bare);
    EXPECT_EQ(GlobalVariable::Of(bare).GameData, GameData::Initial());
    EXPECT_FALSE(Util::SaveGameData(bare));
    EXPECT_TRUE(AnyLineHas(log, engine::LogLevel::Error, {"no save store"}));
}

TEST_F(GameDataStore, AFailedWriteIsReportedAsAnErrorNotAsASuccess) {
    testsupport::WriteFile(dir / "blocker", "a file where the data folder should be");
    engine::World w;
    w.AddSystem<engine::SaveStore>(dir / "blocker");
    engine::LogCapture log;
    EXPECT_FALSE(Util::SaveGameData(w));
    EXPECT_TRUE(AnyLineHas(log, engine::LogLevel::Error, {"gameData", "not saved"}));
}
