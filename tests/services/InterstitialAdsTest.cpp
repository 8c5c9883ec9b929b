// Interstitials: the close action runs exactly once on every path, the pacing gate keeps them
// apart, and failed loads retry with a bounded back-off.
#include "ServicesFixture.h"

#include "platform/log.h"

using servicestest::ServicesTest;
using engine::AdFormat;

namespace {

struct ClosePath {
    const char* name;
    std::function<void(engine::AdScenario&)> scenario;  // before the start-up
    bool waitForGate;          // ask once the start gate is open (else within the first 10 s)
    bool runsInsideTheCall;    // no ad is shown: the action runs at once
    double seconds;            // how long until the action at the latest
    bool adShown;
};

// Test listings name the path instead of dumping its bytes.
void PrintTo(const ClosePath& p, std::ostream* os) { *os << p.name; }

}  // namespace

class InterstitialClose : public ServicesTest, public ::testing::WithParamInterface<ClosePath> {};

TEST_P(InterstitialClose, TheActionRunsExactlyOnce) {
    const ClosePath& p = GetParam();
    p.scenario(ads->scenario);
    AdsManager& m = AdsManager::Instance(*world);
    m.Initialize();
    RunFor(p.waitForGate ? AdsManager::StartGateSeconds + 0.1 : 2.0);
    int runs = 0;
    AdsUtility::ShowInterstitialAds(*world, "next_level", [&] { ++runs; });
    EXPECT_EQ(runs, p.runsInsideTheCall ? 1 : 0) << "inside the asking call";
    EXPECT_EQ(AdsPosition::Of(*world).positionInterstitial, "next_level") << "written whether or not an ad shows";
    EXPECT_EQ(ads->showRequests(AdFormat::Interstitial), p.adShown ? 1 : 0);
    RunFor(p.seconds);
    EXPECT_EQ(runs, 1) << "by " << p.seconds << " s";
    RunFor(200);
    EXPECT_EQ(runs, 1) << "and never again";
    EXPECT_FALSE(m.InterstitialAd_CloseAction);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPath, InterstitialClose,
    ::testing::Values(
        ClosePath{"ShownAndClosed", [](engine::AdScenario&) {}, true, false, 2.1, true},
        ClosePath{"FailedToShow", [](engine::AdScenario& s) { s.interstitial.displayFails = true; }, true, false,
                  0.1, true},
        ClosePath{"NotLoaded", [](engine::AdScenario& s) { s.interstitial.fill = false; }, true, true, 0, false},
        ClosePath{"GateClosed", [](engine::AdScenario&) {}, false, true, 0, false},
        ClosePath{"ServiceNeverStarts", [](engine::AdScenario& s) { s.sdkStarts = false; }, true, true, 0, false},
        // The card goes after its 2 s and the game resumes: the action follows within the grace.
        ClosePath{"CloseNeverReportedButTheGameResumes",
                  [](engine::AdScenario& s) { s.interstitial.reportsClose = false; }, true, false,
                  2.0 + AdsManager::InterstitialResumeGraceSeconds + 0.2, true},
        // Neither the close nor the resume comes: the last resort is the watchdog.
        ClosePath{"CloseNeverReportedNorTheResume",
                  [](engine::AdScenario& s) {
                      s.interstitial.reportsClose = false;
                      s.pausesApp = false;
                  },
                  true, false, AdsManager::InterstitialCloseWatchdogSeconds + 0.1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesTest, WithoutTheCloseReportTheWatchdogWaitsItsTimeThenTheGameGoesOn) {
    ads->scenario.interstitial.reportsClose = false;
    ads->scenario.pausesApp = false;  // no return to the game is seen either
    AdsManager& m = StartedManager();
    int runs = 0;
    AdsUtility::ShowInterstitialAds(*world, "retry", [&] { ++runs; });
    RunFor(AdsManager::InterstitialCloseWatchdogSeconds - 1);
    EXPECT_EQ(runs, 0) << "a long ad is not cut short";
    EXPECT_FALSE(m.doneAdsInterval);
    engine::LogCapture log;
    RunFor(1.1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(m.doneAdsInterval) << "the gate waits its interval as after a close";
    EXPECT_EQ(ads->loadRequests(AdFormat::Interstitial), 2) << "a new ad is asked for";
    RunFor(remoteValues().interstitialAd_Interval + 0.1);
    EXPECT_TRUE(m.doneAdsInterval);
}

// The game resumes when the ad's card goes; without a close report the player waits only the
// short grace, and a close reported late (after the resume) changes nothing more.
TEST_F(ServicesTest, TheReturnToTheGameEndsTheWaitForAnUnreportedCloseOnce) {
    for (bool lateReport : {false, true}) {
        SCOPED_TRACE(lateReport ? "the close is reported late" : "the close is never reported");
        MakeWorld();
        ads->scenario.interstitial.reportsClose = false;
        AdsManager& m = StartedManager();
        int runs = 0;
        AdsUtility::ShowInterstitialAds(*world, "next_level", [&] { ++runs; });
        RunFor(ads->scenario.interstitial.showSeconds + 0.1);
        EXPECT_EQ(runs, 0) << "the grace after the resume has not run out";
        engine::LogCapture log;
        RunFor(AdsManager::InterstitialResumeGraceSeconds);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(log.count("AdsManager: the interstitial's close was not reported by the return to the game; the "
                            "game goes on"),
                  1);
        EXPECT_EQ(ads->loadRequests(AdFormat::Interstitial), 2) << "a new ad is asked for";
        EXPECT_FALSE(m.doneAdsInterval) << "the gate waits its interval as after a close";
        if (lateReport) {
            const std::string& unit = AdsManager::StateOf(*world).ad_id_interstitial;
            ads->callbacks(AdFormat::Interstitial).hidden(unit, engine::AdInfo{});
            ads->callbacks(AdFormat::Interstitial).displayFailed(unit, engine::ErrorInfo{}, engine::AdInfo{});
        }
        RunFor(AdsManager::InterstitialCloseWatchdogSeconds);
        EXPECT_EQ(runs, 1) << "the watchdog and a late report run nothing more";
        EXPECT_EQ(ads->loadRequests(AdFormat::Interstitial), 2) << "nor load again";
    }
}

TEST_F(ServicesTest, AClosedGateSendsAdFailedIntervalOnlyWhenAnAdIsLoaded) {
    ads->scenario.sdkLatency = 0.1;
    AdsManager::Instance(*world).Initialize();
    analytics->scenario.latency = 0;
    ReadyAnalytics();
    AdsUtility::ShowInterstitialAds(*world, "next_level", nullptr);  // nothing loaded yet, missing action
    EXPECT_EQ(analytics->count("ad_failed_interval"), 0);
    RunFor(2.0);  // loaded 1.5 s after ready, the gate still closed
    ASSERT_TRUE(AdsManager::Instance(*world).IsInterstitialLoaded());
    AdsUtility::ShowInterstitialAds(*world, "next_level", nullptr);
    EXPECT_EQ(analytics->count("ad_failed_interval"), 1);
}

TEST_F(ServicesTest, ASecondRequestWhileAnAdIsUpRunsAtOnceAndTheFirstWaitsForTheClose) {
    StartedManager();
    std::vector<std::string> order;
    AdsUtility::ShowInterstitialAds(*world, "next_level", [&] { order.push_back("first"); });
    Frames(2);
    AdsUtility::ShowInterstitialAds(*world, "retry", [&] { order.push_back("second"); });
    EXPECT_EQ(order, (std::vector<std::string>{"second"}));
    ads->CloseShownAd();
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
}

TEST_F(ServicesTest, AtACloseTheActionRunsBeforeTheNextLoadAndTheGateWait) {
    AdsManager& m = StartedManager();
    int loadsSeenByAction = -1;
    bool gateSeenByAction = true;
    AdsUtility::ShowInterstitialAds(*world, "next_level", [&] {
        loadsSeenByAction = ads->loadRequests(AdFormat::Interstitial);
        gateSeenByAction = m.doneAdsInterval;
    });
    Frames(2);
    ads->CloseShownAd();
    EXPECT_EQ(loadsSeenByAction, 1);
    EXPECT_FALSE(gateSeenByAction) << "closed since the show";
    EXPECT_EQ(ads->loadRequests(AdFormat::Interstitial), 2);
}

// The gate: 10 s after the start, the interval after an interstitial, the rewarded interval after
// a rewarded ad; each opens when its wait ends.
TEST_F(ServicesTest, ThePacingGateClosesForEachConfiguredInterval) {
    remoteValues().interstitialAd_Interval = 7;
    remoteValues().interstitialAdRewarded_Interval = 4;
    AdsManager& m = AdsManager::Instance(*world);
    m.Initialize();
    RunFor(AdsManager::StartGateSeconds - 0.2);
    EXPECT_FALSE(m.doneAdsInterval);
    RunFor(0.3);
    EXPECT_TRUE(m.doneAdsInterval);

    AdsUtility::ShowInterstitialAds(*world, "next_level", nullptr);
    EXPECT_FALSE(m.doneAdsInterval) << "closed from the show";
    Frames(2);
    ads->CloseShownAd();
    RunFor(7 - 0.2);
    EXPECT_FALSE(m.doneAdsInterval);
    RunFor(0.3);
    EXPECT_TRUE(m.doneAdsInterval);

    ASSERT_TRUE(RunUntil([&] { return m.IsRewardedReady(); }));
    AdsUtility::ShowRewardedAds(*world, "earn_coins", nullptr);
    Frames(2);
    ads->CloseShownAd();
    EXPECT_FALSE(m.doneAdsInterval);
    int runs = 0;
    AdsUtility::ShowInterstitialAds(*world, "next_level", [&] { ++runs; });
    EXPECT_EQ(runs, 1) << "within the rewarded interval the action runs without an ad";
    EXPECT_EQ(ads->showRequests(AdFormat::Interstitial), 1);
    RunFor(4 + 0.1);
    EXPECT_TRUE(m.doneAdsInterval);
}

TEST(AdsBackOff, WaitsDoubleFromTheLeastUpToTheGreatest) {
    struct Case {
        float least, greatest;
        std::vector<float> waits;  // after the 1st, 2nd, ... failure in a row
    };
    for (const Case& c : {Case{2, 128, {2, 4, 8, 16, 32, 64, 128, 128, 128}}, Case{5, 128, {5, 5, 8, 16}},
                          Case{2, 10, {2, 4, 8, 10, 10}}, Case{0.1f, 86400, {2, 4}}}) {
        for (size_t n = 0; n < c.waits.size(); ++n)
            EXPECT_EQ(AdsManager::ReloadDelay(static_cast<int>(n + 1), c.least, c.greatest), c.waits[n])
                << "least " << c.least << ", greatest " << c.greatest << ", failure " << n + 1;
    }
    EXPECT_EQ(AdsManager::ReloadDelay(5000, 2, 128), 128) << "no overflow after many failures";
}

TEST_F(ServicesTest, FailedInterstitialLoadsRetryAfterTheBackOffAndASuccessStartsTheSeriesAgain) {
    ads->scenario.interstitial.failFirstLoads = 3;
    ads->scenario.interstitial.loadLatency = 0;
    ads->scenario.sdkLatency = 0;
    AdsManager& m = AdsManager::Instance(*world);
    m.Initialize();
    // Ready after a frame, the first load 1 s later, then retries 2 s and 4 s after the failures.
    RunFor(1.0 + 0.1);
    EXPECT_EQ(ads->loadRequests(AdFormat::Interstitial), 1);
    EXPECT_EQ(m.interstitialRetryAttempt, 1);
    RunFor(2.0);
    EXPECT_EQ(ads->loadRequests(AdFormat::Interstitial), 2);
    RunFor(3.8);
    EXPECT_EQ(ads->loadRequests(AdFormat::Interstitial), 2) << "the second wait is 4 s";
    RunFor(0.3);
    EXPECT_EQ(ads->loadRequests(AdFormat::Interstitial), 3);
    RunFor(8.2);
    EXPECT_EQ(ads->loadRequests(AdFormat::Interstitial), 4);
    RunFor(0.1);
    EXPECT_TRUE(m.IsInterstitialLoaded());
    EXPECT_EQ(m.interstitialRetryAttempt, 0);
}
