// Rewarded ads: the success action runs only after a granted reward, 0.25 s of real time later,
// and never otherwise; the request state and the not-ready events.
#include "ServicesFixture.h"

#include "services/AdsEventManager.h"

using servicestest::ServicesTest;
using engine::AdFormat;

// Passes a counting callback to AdsUtility::ShowRewardedAds and lets the fixture's ad service play
// out a load, a show and a close, then checks how often the callback ran. Time moves only when a
// test steps frames of 1/60 s, so a delay is checked by running frames to either side of it.
// Scenario fields are set before Initialize, because the loads that follow it depend on them.
TEST_F(ServicesTest, AGrantedRewardRunsTheActionOnceAQuarterSecondOfRealTimeLater) {
    // At scale 0.1, a delay counted in scaled time would need 2.5 s of frames, so the check 0.3 s
    // after the close would still see no run.
    for (float timeScale : {1.0f, 0.1f}) {
        SCOPED_TRACE("time scale " + std::to_string(timeScale));
        world->time().timeScale = timeScale;
        AdsManager& m = AdsManager::Instance(*world);
        // Both passes share one world, so the second finds the service started and skips
        // Initialize.
        if (!AdsManager::StateOf(*world).adsSdkStarted) m.Initialize();
        ASSERT_TRUE(RunUntil([&] { return m.IsRewardedReady(); }));
        int runs = 0;
        AdsUtility::ShowRewardedAds(*world, "revive", [&] { ++runs; });
        EXPECT_EQ(AdsPosition::Of(*world).positionRewarded, "revive");
        Frames(2);
        ads->CloseShownAd();  // the reward comes with the close
        EXPECT_EQ(runs, 0);
        // 12 frames, still short of 0.25 s; the 6 frames of the next step bring the total to 0.3
        // s.
        RunFor(0.2);
        EXPECT_EQ(runs, 0);
        RunFor(0.1);
        EXPECT_EQ(runs, 1);
        RunFor(5);
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(m.RewardedAd_SucceededAction);
    }
}

TEST_F(ServicesTest, NoRewardNoAction) {
    struct Case {
        const char* name;
        std::function<void(engine::AdScenario&)> scenario;
    };
    for (const Case& c : {Case{"closed before the reward", [](engine::AdScenario& s) { s.rewarded.grantReward = false; }},
                          Case{"failed to display", [](engine::AdScenario& s) { s.rewarded.displayFails = true; }}}) {
        SCOPED_TRACE(c.name);
        // This replaces the ads pointer as well, so the scenario must be set after it.
        MakeWorld();
        c.scenario(ads->scenario);
        AdsManager& m = AdsManager::Instance(*world);
        m.Initialize();
        ASSERT_TRUE(RunUntil([&] { return m.IsRewardedReady(); }));
        int runs = 0;
        AdsUtility::ShowRewardedAds(*world, "earn_coins", [&] { ++runs; });
        RunFor(10);
        EXPECT_EQ(runs, 0);
        EXPECT_TRUE(m.IsRewardedReady()) << "a new ad was loaded";
    }
}

TEST_F(ServicesTest, RequestsWhileNothingIsReadyRunNoActionAndSayWhy) {
    int loading = 0, offline = 0;
    auto a = AdsEventManager::Of(*world).OnRewardedAdsNotReadyCauseLoading.Subscribe([&] { ++loading; });
    auto b = AdsEventManager::Of(*world).OnRewardedAdsNotReadyCauseNoInternet.Subscribe([&] { ++offline; });
    // Longer than the 1 s run after Initialize, so both taps find the load still pending.
    ads->scenario.rewarded.loadLatency = 5;
    AdsManager& m = AdsManager::Instance(*world);
    int runs = 0;
    // Before the service is ready: online, so one load is asked for.
    AdsUtility::ShowRewardedAds(*world, "unlock_skin", [&] { ++runs; });
    EXPECT_EQ(m.rewardedAdsRequestState, AdsManager::RewardedAdsRequestState::Requested);
    EXPECT_EQ(ads->loadRequests(AdFormat::Rewarded), 1);
    m.Initialize();
    RunFor(1);
    // Taken after Initialize, so the later comparisons count just what the new requests add.
    const int loads = ads->loadRequests(AdFormat::Rewarded);
    // Two taps while loading: one load, two events.
    AdsUtility::ShowRewardedAds(*world, "skin_alert", [&] { ++runs; });
    AdsUtility::ShowRewardedAds(*world, "skin_alert", [&] { ++runs; });
    EXPECT_EQ(ads->loadRequests(AdFormat::Rewarded), loads);
    // One event from the request before Initialize, two from the taps.
    EXPECT_EQ(loading, 3);
    // Offline: no load, the other event.
    device->setInternetReachable(false);
    AdsUtility::ShowRewardedAds(*world, "revive", [&] { ++runs; });
    EXPECT_EQ(offline, 1);
    EXPECT_EQ(ads->loadRequests(AdFormat::Rewarded), loads);
    RunFor(10);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(AdsPosition::Of(*world).positionRewarded, "revive");
}

TEST_F(ServicesTest, AShowRequestWhileOnlineCutsThePendingReloadShort) {
    ads->scenario.rewarded.failFirstLoads = 3;
    ads->scenario.rewarded.loadLatency = 0;
    AdsManager& m = StartedManager();  // three failures: the next wait is 8 s
    ASSERT_EQ(m.rewardedAdsRequestState, AdsManager::RewardedAdsRequestState::Failed);
    ASSERT_TRUE(m.loadRewardedAdsDelayRoutine);
    const int loads = ads->loadRequests(AdFormat::Rewarded);
    AdsUtility::ShowRewardedAds(*world, "earn_coins", nullptr);
    EXPECT_FALSE(m.loadRewardedAdsDelayRoutine);
    EXPECT_EQ(ads->loadRequests(AdFormat::Rewarded), loads + 1);
    Frames(2);
    EXPECT_TRUE(m.IsRewardedReady());
    EXPECT_EQ(m.rewardedRetryAttempt, 0);
    // 10 s outlasts the 8 s wait, so a wait that survived the request would show up as a second
    // load.
    RunFor(10);
    EXPECT_EQ(ads->loadRequests(AdFormat::Rewarded), loads + 1) << "the stopped wait never loads";
}
