// App-open ads: shown on return to the app, held back around other full-screen ads and for 5 s
// of game time after each, refused while one is up and when the loaded one is too old; the
// banner hides while one is up.
#include "ServicesFixture.h"

#include "services/AdsEventManager.h"

using servicestest::ServicesTest;
using engine::AdFormat;

// Checks when an app-open ad may appear, by sending pauses and resumes to the world and closing
// ads by hand. A pause records the position and the resume asks for the ad, which is refused while
// another is up, while the hold counter is above zero, or when the loaded ad is too old. The
// counter rises with a full-screen ad and returns to zero after a wait in game time, so the tests
// run the world past that wait before expecting another ad. The last two tests cover the age of a
// loaded ad and the position in its revenue report.
TEST_F(ServicesTest, AReturnToTheAppShowsAnAppOpenAdAndTheBannerWaitsBehindIt) {
    AdsManager& m = StartedManager();
    AdsUtility::SetBannerVisibility(*world, true);
    int shown = 0, closed = 0;
    auto a = AdsEventManager::Of(*world).OnAppOpenAdReadyToShow.Subscribe([&] { ++shown; });
    auto b = AdsEventManager::Of(*world).OnAppOpenAdClosed.Subscribe([&] { ++closed; });
    world->SendApplicationPause(true);
    EXPECT_EQ(AdsPosition::Of(*world).positionAppOpen, "app_paused");
    world->SendApplicationPause(false);
    EXPECT_EQ(shown, 1);
    Frames(2);
    EXPECT_TRUE(m.IsShowingAppOpenAds());
    EXPECT_FALSE(ads->banner(AdsManager::StateOf(*world).ad_id_banner).visible);
    world->SendApplicationPause(false);
    EXPECT_EQ(shown, 1) << "not while one is up";
    ads->CloseShownAd();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ads->banner(AdsManager::StateOf(*world).ad_id_banner).visible) << "back, as it is still wanted";
    EXPECT_EQ(m.blockAppOpenAd, 1);
    Frames(30);
    ASSERT_TRUE(m.IsAppOpenAdAvailable()) << "the next one has loaded";
    EXPECT_FALSE(m.IsAppOpenReady()) << "held for 5 s of game time";
    // Five real seconds at a tenth of the speed add 0.5 s of game time. The later 4.6 s at full
    // speed bring the sum to 5.1 s, just past the hold; a hold on real time would already have
    // ended at the first check.
    world->time().timeScale = 0.1f;
    RunFor(5);
    EXPECT_FALSE(m.IsAppOpenReady()) << "the hold runs on game time";
    world->time().timeScale = 1;
    RunFor(4.6);
    EXPECT_TRUE(m.IsAppOpenReady());
    EXPECT_EQ(m.blockAppOpenAd, 0);
}

// Each full-screen ad holds app-open ads from its revenue report until 5 s after its close;
// the counter comes back to 0 whatever the service reports.
TEST_F(ServicesTest, OtherFullScreenAdsHoldAppOpenAdsBackAndTheHoldAlwaysEnds) {
    struct Case {
        const char* name;
        AdFormat format;
        bool revenue, close;
    };
    for (const Case& c : {Case{"interstitial", AdFormat::Interstitial, true, true},
                          Case{"rewarded", AdFormat::Rewarded, true, true},
                          Case{"interstitial without revenue", AdFormat::Interstitial, false, true},
                          Case{"rewarded without close", AdFormat::Rewarded, true, false}}) {
        SCOPED_TRACE(c.name);
        MakeWorld();
        ads->scenario.of(c.format).reportsRevenue = c.revenue;
        ads->scenario.of(c.format).reportsClose = c.close;
        AdsManager& m = StartedManager();
        if (c.format == AdFormat::Interstitial) AdsUtility::ShowInterstitialAds(*world, "retry", nullptr);
        else AdsUtility::ShowRewardedAds(*world, "revive", nullptr);
        Frames(2);
        // The counter rises with the revenue report and not with the show, so an ad that reports
        // no revenue leaves it at 0 and app-open ads stay ready.
        EXPECT_EQ(m.blockAppOpenAd, c.revenue ? 1 : 0);
        EXPECT_EQ(m.IsAppOpenReady(), !c.revenue);
        ads->CloseShownAd();  // the return to the app follows the close
        EXPECT_EQ(ads->showRequests(AdFormat::AppOpen), c.revenue ? 0 : 1) << "the resume after it";
        // Without a hold, the resume has put up an app-open ad of its own, which must be closed
        // too before the final state is checked.
        if (!c.revenue) ads->CloseShownAd();
        RunFor(AdsManager::AppOpenHoldSeconds + 6);
        EXPECT_EQ(m.blockAppOpenAd, 0);
        EXPECT_TRUE(m.IsAppOpenReady());
    }
}

TEST_F(ServicesTest, AnAppOpenAdTwoHoursOldIsRefusedAndReplaced) {
    auto now = std::chrono::system_clock::now();
    // Set before the manager starts, so the first ad is loaded under this clock. The lambda holds
    // the variable by reference, so adding to it moves the clock without running a frame.
    device->setClock([&] { return now; });
    AdsManager& m = StartedManager();
    ASSERT_TRUE(m.IsAppOpenReady());
    now += std::chrono::hours(2);
    // Counted before either refusal, so the check below shows that the two of them together ask
    // for one load, not two.
    const int loads = ads->loadRequests(AdFormat::AppOpen);
    EXPECT_FALSE(m.IsAppOpenReady());
    EXPECT_FALSE(m.ShowAppOpenAd());
    EXPECT_EQ(ads->loadRequests(AdFormat::AppOpen), loads + 1) << "one fresh load";
    RunFor(1);
    EXPECT_TRUE(m.IsAppOpenReady());
}

TEST_F(ServicesTest, AppOpenRevenueCarriesNoPositionUntilTheFirstPause) {
    analytics->scenario.latency = 0;
    ReadyAnalytics();
    ads->scenario.pausesApp = false;  // the pause is sent by hand below
    AdsManager& m = StartedManager();
    // Shown by a direct call, with no pause before it, so no position has been written yet.
    ASSERT_TRUE(m.ShowAppOpenAd());
    Frames(2);
    ads->CloseShownAd();
    // The first ad's hold must run out, or the resume below would show nothing and the second
    // report would be missing.
    RunFor(AdsManager::AppOpenHoldSeconds + 1);
    world->SendApplicationPause(true);
    world->SendApplicationPause(false);
    Frames(2);
    std::vector<bool> hasPosition;
    // The format is fourth from the end whether or not a position leads the list: index 1 of five
    // parameters, index 2 of six. Counting from the end finds both reports.
    for (auto& e : analytics->events())
        if (e.name == "ad_paid" && e.parameters.size() >= 5 &&
            e.parameters[e.parameters.size() - 4] == engine::AnalyticsParameter{"ad_format", std::string("app_open")})
            hasPosition.push_back(e.parameters[0].name == "position");
    EXPECT_EQ(hasPosition, (std::vector<bool>{false, true}));
}
