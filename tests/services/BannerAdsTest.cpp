// The ad manager's start-up and the two banner formats: one start per process, the wanted
// flags applied at creation, the banner hidden behind an app-open ad, the height events.
#include "ServicesFixture.h"

#include "platform/log.h"
#include "services/AdsEventManager.h"

using servicestest::ServicesTest;

// Covers the start of the ad manager and the state of its banner and medium rectangle. Visibility
// asked for before the start is remembered and applied when the banners are created, so the tests
// state their wishes first and then run the world. An app-open ad overrides the banner's
// visibility until it closes, while the rectangle is left alone.
TEST_F(ServicesTest, ASecondStartOnlyLogsAnError) {
    AdsManager& m = AdsManager::Instance(*world);
    m.Initialize();
    RunFor(AdsManager::StartGateSeconds + 0.1);
    ASSERT_TRUE(m.doneAdsInterval);
    // Opened after the first start, so the single line counted below belongs to the second call.
    engine::LogCapture log;
    m.Initialize();
    EXPECT_EQ(log.count("AdsManager.Initialize: the ad service start was already requested"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(m.doneAdsInterval) << "the gate is not touched";
}

TEST_F(ServicesTest, BannersAreCreatedAsTheGameWantsAndTheBannerHidesBehindAnAppOpenAd) {
    std::vector<float> heights;
    // Subscribed before the start, because the first height is sent during set-up and would
    // otherwise be missed.
    auto sub = AdsEventManager::Of(*world).OnBannerResized.Subscribe([&](float h) { heights.push_back(h); });
    device->setDpi(320);
    AdsManager& m = AdsManager::Instance(*world);
    // Preset to true so that the false below proves the call writes it.
    bool ready = true;
    EXPECT_EQ(AdsUtility::GetBannerHeightInPixels(*world, ready), 0);
    EXPECT_FALSE(ready);
    // The loading screen's wishes before the service is ready.
    AdsUtility::SetBannerVisibility(*world, false);
    AdsUtility::SetMrecVisibility(*world, false);
    m.Initialize();
    RunFor(2);
    // Held as references, so the later checks see the current state without asking again.
    const auto& banner = ads->banner(AdsManager::StateOf(*world).ad_id_banner);
    const auto& mrec = ads->banner(AdsManager::StateOf(*world).ad_id_mrec);
    EXPECT_TRUE(banner.created && mrec.created);
    EXPECT_FALSE(banner.visible);
    EXPECT_FALSE(mrec.visible);
    EXPECT_EQ(banner.extraParameters.at("adaptive_banner"), "true");
    EXPECT_EQ(banner.background, engine::Color(0, 0, 0, 1));
    EXPECT_EQ(heights, (std::vector<float>{100, 100})) << "at set-up and at creation, in pixels";
    EXPECT_EQ(AdsUtility::GetBannerHeightInPixels(*world, ready), 100);
    EXPECT_TRUE(ready);

    AdsUtility::SetBannerVisibility(*world, true);
    AdsUtility::SetMrecVisibility(*world, true);
    EXPECT_TRUE(banner.visible && mrec.visible);
    ASSERT_TRUE(m.ShowAppOpenAd());
    Frames(2);
    EXPECT_FALSE(banner.visible);
    EXPECT_TRUE(mrec.visible) << "the medium rectangle keeps its state";
    AdsUtility::SetBannerVisibility(*world, true);
    EXPECT_FALSE(banner.visible) << "whatever the game wants while the ad is up";
    ads->CloseShownAd();
    EXPECT_TRUE(banner.visible);
}

TEST_F(ServicesTest, RevenueOfTheBannersCarriesNoPosition) {
    // Must come before the manager starts, or the banner's revenue event would be dropped.
    analytics->scenario.latency = 0;
    ReadyAnalytics();
    StartedManager();
    AdsUtility::SetBannerVisibility(*world, true);
    RunFor(1);
    int banners = 0;
    // The name is tested first, so index 1 is read only for revenue events. With no position in
    // front, the unit comes at index 0 and the format at index 1.
    for (auto& e : analytics->events())
        if (e.name == "ad_paid" && e.parameters[1] == engine::AnalyticsParameter{"ad_format", std::string("banner")}) {
            ++banners;
            EXPECT_EQ(e.parameters[0].name, "ad_unit");
        }
    EXPECT_EQ(banners, 1);
}
