// The game's state lives in its world: two worlds alive at once in one process share nothing
// (the save record, the published managers, the service singletons, the ad settings, positions
// and counters, the remote values, the notifications), and a new world starts from the first
// start whatever an earlier one changed.
#include <gtest/gtest.h>

#include <memory>

#include "app/Registration.h"
#include "core/GlobalEvent.h"
#include "core/GlobalVariable.h"
#include "core/PlayerRecord.h"
#include "core/TimeManager.h"
#include "core/Util.h"
#include "platform/ads.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/remote_config.h"
#include "platform/save_store.h"
#include "platform/world.h"
#include "services/AdsManager.h"
#include "services/AdsPosition.h"
#include "services/AdsUtility.h"
#include "services/RemoteConfigController.h"
#include "support/temp_dir.h"

namespace {

// One run of the game on its own folder, with the offline services.
struct GameRun {
    GameRun() {
        RegisterAllComponents(w.content().registry());
        w.content().setRoot(TETHER_CONTENT_DIR);
        w.AddSystem<engine::SaveStore>(dir.path());
        w.AddSystem<engine::Prefs>(dir.path());
        w.AddSystem<engine::Device>(dir.path(), 3u);
        w.AddSystem<engine::AdService>(w);
        w.AddSystem<engine::RemoteConfigService>(w);
    }
    testsupport::TempDir dir;
    engine::World w;
};

// Changes every kind of state a run keeps.
void ChangeEverything(engine::World& w) {
    GlobalVariable& g = GlobalVariable::Of(w);
    g.GameData.Coins = 5;
    g.GameData.CloseTutorial = true;
    g.IsFirstSession = true;
    PlayerRecord::Of(w).PlayLevelThisRun(3);
    w.CreateObject("TimeManager")->AddComponent<Managers::TimeManager>();
    AdsManager& ads = AdsManager::Instance(w);
    ads.Initialize();
    ads.BlockAppOpenAds();
    AdsUtility::ShowRewardedAds(w, "revive", nullptr);
    AdsUtility::ShowInterstitialAds(w, "next_level", nullptr);
    RemoteConfigController::Values& remote = RemoteConfigController::ValuesOf(w);
    remote.minLevelShowAd = 9;
    remote.interstitialAd_Interval = 40;
    remote.showRateLevels = {4};
}

// Every kind of state as a fresh start of the game has it.
void ExpectFirstStart(engine::World& w) {
    const GlobalVariable& g = GlobalVariable::Of(w);
    EXPECT_EQ(g.GameData, GameData::Initial());
    EXPECT_FALSE(g.IsFirstSession);
    EXPECT_FALSE(g.SessionLevel);
    EXPECT_EQ(PlayerRecord::Of(w).LevelToPlay(), 1);
    EXPECT_FALSE(GlobalEvent::Of(w).OnCoinsChange.HasListeners());
    EXPECT_EQ(Managers::TimeManager::Instance(w), nullptr);
    EXPECT_FALSE(AdsManager::IsInstanceExisting(w));
    const AdsManager::WorldState& ads = AdsManager::StateOf(w);
    EXPECT_FALSE(ads.adsSdkStarted);
    EXPECT_FALSE(ads.settingsLoaded);
    EXPECT_TRUE(ads.adsSdkKey.empty() && ads.ad_id_rewarded.empty());
    const AdsPosition& positions = AdsPosition::Of(w);
    EXPECT_FALSE(positions.positionRewarded || positions.positionInterstitial || positions.positionAppOpen);
    const RemoteConfigController::Values& remote = RemoteConfigController::ValuesOf(w);
    EXPECT_EQ(remote.minLevelShowAd, 1);
    EXPECT_EQ(remote.interstitialAd_Interval, 25);
    EXPECT_EQ(remote.showRateLevelData, "2|18|28");
    EXPECT_TRUE(remote.showRateLevels.empty());
}

}  // namespace

TEST(WorldState, TwoWorldsAliveTogetherShareNothing) {
    const engine::QuietLog quiet;
    auto a = std::make_unique<GameRun>();
    GameRun b;
    ChangeEverything(a->w);
    {
        SCOPED_TRACE("the second world, while the first has changed everything");
        ExpectFirstStart(b.w);
    }

    // The second world's own managers and services are its own, and leave the first's alone.
    auto* timeB = b.w.CreateObject("TimeManager")->AddComponent<Managers::TimeManager>();
    Managers::TimeManager* timeA = Managers::TimeManager::Instance(a->w);
    ASSERT_NE(timeA, nullptr);
    EXPECT_EQ(Managers::TimeManager::Instance(b.w), timeB);
    EXPECT_EQ(Managers::TimeManager::Instance(a->w), timeA) << "a later manager elsewhere replaces nothing here";
    AdsManager& adsA = AdsManager::Instance(a->w);
    AdsManager& adsB = AdsManager::Instance(b.w);
    EXPECT_NE(&adsA, &adsB);
    EXPECT_EQ(&adsB.object().world(), &b.w);
    engine::LogCapture log;
    adsB.Initialize();
    EXPECT_EQ(log.count("AdsManager.Initialize: the ad service start was already requested"), 0)
        << "the first world's start is not this one's";
    EXPECT_TRUE(AdsManager::StateOf(b.w).adsSdkStarted);
    EXPECT_EQ(adsA.blockAppOpenAd, 1);
    EXPECT_EQ(adsB.blockAppOpenAd, 0);

    // A notification reaches the listeners of its own world only.
    int heardInB = 0;
    auto listener = GlobalEvent::Of(b.w).OnCoinsChange.Subscribe([&] { ++heardInB; });
    Utils::Util::UpdateCoinsValue(a->w, 10);
    EXPECT_EQ(heardInB, 0);
    EXPECT_EQ(GlobalVariable::Of(a->w).GameData.Coins, 15);
    EXPECT_EQ(GlobalVariable::Of(b.w).GameData.Coins, GameData::Initial().Coins);
    Utils::Util::UpdateCoinsValue(b.w, 1);
    EXPECT_EQ(heardInB, 1);

    // Saving one world's record writes its own folder only.
    ASSERT_TRUE(Utils::Util::SaveGameData(a->w));
    EXPECT_FALSE(b.w.system<engine::SaveStore>()->HasKey("gameData"));

    // The first world goes while the second lives on untouched.
    a.reset();
    EXPECT_EQ(Managers::TimeManager::Instance(b.w), timeB);
    EXPECT_EQ(&AdsManager::Instance(b.w), &adsB);
    EXPECT_EQ(GlobalVariable::Of(b.w).GameData.Coins, GameData::Initial().Coins + 1);
    EXPECT_FALSE(AdsPosition::Of(b.w).positionRewarded);
    EXPECT_EQ(RemoteConfigController::ValuesOf(b.w).minLevelShowAd, 1);
}

TEST(WorldState, ANewWorldStartsFromTheFirstStartWhateverAnEarlierOneChanged) {
    const engine::QuietLog quiet;
    {
        GameRun earlier;
        ChangeEverything(earlier.w);
        // Destroyed with its objects still registered and its service still started.
    }
    GameRun later;
    ExpectFirstStart(later.w);
}
