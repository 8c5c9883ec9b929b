// The start-up behind the loading screen, played through the game program's own set-up and the
// shipped loading scene: the first session's 3 s bar, a later session's wait for an app-open ad,
// the cover panel around that ad, and the services that wait for analytics.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "core/PlayerRecord.h"
#include "core/GlobalVariable.h"
#include "core/flow/LoadingManager.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/remote_config.h"
#include "platform/scene_manager.h"
#include "platform/world.h"
#include "services/AdsManager.h"
#include "support/temp_dir.h"

namespace {

// Game time advances in fixed steps of 1/60 s, so the timings do not depend on the machine's
// speed.
constexpr float kFrame = 1.0f / 60.0f;

// A test first writes a record if it wants a returning player, then calls Start, then runs frames.
// Without a record the program sees a first session.
class LoadingScreen : public ::testing::Test {
protected:
    // Ends the program while its data folder still exists.
    void TearDown() override { app.reset(); }
    // A returning player: the record has its first-start time.
    void WriteReturningRecord() {
        // Has to run before Start, so that the record is on disk when the program sets itself up.
        std::string error;
        ASSERT_TRUE(PlayerRecord::WriteStored(dir.path(), PlayerRecord::ReturningPlayer(), error)) << error;
    }
    // The game program set up headless, its services set by the test, the loading scene open.
    engine::World& Start(const std::function<void(engine::AdScenario&, engine::AnalyticsScenario&)>& scenario = {}) {
        Options o;
        o.headless = true;
        o.dataDir = dir.path().string();
        app = std::make_unique<App>(o);
        std::string error;
        EXPECT_TRUE(app->SetUp(error)) << error;
        engine::World& w = app->world();
        // The services exist only after SetUp, and the start-up begins with the loading scene, so
        // the scenario has to be set between the two.
        if (scenario) scenario(w.system<engine::AdService>()->scenario, w.system<engine::AnalyticsService>()->scenario);
        EXPECT_TRUE(w.scenes().LoadScene("Loading"));
        loading = Managers::LoadingManager::Instance(w);
        return w;
    }
    // Frames until "Main" is the active scene; its time in seconds, or -1.
    double SecondsUntilMain(engine::World& w, double limit = 10) {
        for (int i = 0; i < limit / kFrame; ++i) {
            w.Frame(kFrame);
            if (w.scenes().activeScene() == "Main") return w.time().realtimeSinceStartup;
        }
        return -1;
    }
    void Run(engine::World& w, double seconds) {
        for (int i = 0; i < seconds / kFrame; ++i) w.Frame(kFrame);
    }

    testsupport::TempDir dir;
    std::unique_ptr<App> app;
    // Belongs to the world inside app, so it must not be used after app is reset.
    Managers::LoadingManager* loading = nullptr;
};

}  // namespace

TEST_F(LoadingScreen, TheFirstSessionFillsTheBarInThreeSecondsAndShowsNoAppOpenAd) {
    engine::World& w = Start();
    ASSERT_NE(loading, nullptr);
    // Read before the first frame, when the bar still has its full width; later widths are
    // measured against it.
    const float full = loading->barWidth();
    ASSERT_GT(full, 0);
    Run(w, 0.25);
    EXPECT_TRUE(GlobalVariable::Of(w).IsFirstSession);
    EXPECT_FALSE(GlobalVariable::Of(w).GameData.FirstTouchDateTime.IsMinValue());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "gameData.json")) << "the first start is saved at once";
    EXPECT_EQ(loading->loadingText->text(), "LOADING.");
    Run(w, 1.25);
    // 0.25 + 1.25 = 1.5 s have passed, half of the 3 s bar.
    EXPECT_NEAR(loading->barWidth(), full / 2, full * 0.02);
    const double main = SecondsUntilMain(w);
    EXPECT_NEAR(main, 3.0, 0.1);
    ASSERT_EQ(Managers::LoadingManager::Instance(w), loading) << "kept across the load";
    EXPECT_EQ(loading->barWidth(), full);
    Run(w, 3);
    auto* ads = w.system<engine::AdService>();
    // An ad was available, so the zero requests below come from the first-session rule and not
    // from a lack of ads.
    EXPECT_TRUE(AdsManager::Instance(w).IsAppOpenAdAvailable()) << "one was ready";
    EXPECT_EQ(ads->showRequests(engine::AdFormat::AppOpen), 0);
    EXPECT_FALSE(loading->loadingContainer->activeSelf()) << "hidden when the game's start-up ended";
}

TEST_F(LoadingScreen, LaterSessionsWaitUpToSixSecondsForAnAppOpenAd) {
    WriteReturningRecord();
    // With no fill an ad cannot become ready, so the wait runs to its full length.
    engine::World& w = Start([](engine::AdScenario& s, engine::AnalyticsScenario&) { s.appOpen.fill = false; });
    const double main = SecondsUntilMain(w);
    EXPECT_FALSE(GlobalVariable::Of(w).IsFirstSession);
    EXPECT_NEAR(main, 6.1, 0.1) << "the bar's 6 s, then 0.1 s";
    EXPECT_FALSE(loading->isOpenAdsReady());
}

TEST_F(LoadingScreen, AnAdReadySoonerCompletesTheBarWithinHalfASecondAndShowsBehindTheCover) {
    WriteReturningRecord();
    engine::World& w = Start([](engine::AdScenario& s, engine::AnalyticsScenario&) {
        // 0.3 s for the SDK and 1.7 s for the ad add up to the 2 s at which the ad is ready.
        s.sdkLatency = 0.3;
        s.appOpen.loadLatency = 1.7;  // ready at about 2 s
        s.appOpen.showSeconds = 3;
    });
    const float full = loading->barWidth();
    // Just past the 2 s mark, to catch the bar where it stopped: 2 of 6 s is a third.
    Run(w, 2.05);
    EXPECT_TRUE(loading->isOpenAdsReady());
    EXPECT_NEAR(loading->barWidth(), full / 3, full * 0.03) << "the bar stopped at about a third";
    const double main = SecondsUntilMain(w);
    // The ad is ready at 2.0 s; a 0.1 s pause and the 0.5 s fill bring Main at about 2.6 s, far
    // sooner than the full wait.
    EXPECT_NEAR(main, 2.0 + 0.1 + 0.5, 0.1);
    // One more frame after Main becomes active lets the ad open.
    w.Frame(kFrame);
    auto* ads = w.system<engine::AdService>();
    EXPECT_EQ(ads->showRequests(engine::AdFormat::AppOpen), 1);
    EXPECT_TRUE(ads->isShowingFullScreen());
    EXPECT_TRUE(loading->panel->activeSelf()) << "the cover is up behind the ad";
    EXPECT_FALSE(loading->loadingContainer->activeSelf());
    // Slightly longer than the ad's 3 s, so that it has closed by itself.
    Run(w, 3.1);
    EXPECT_FALSE(ads->isShowingFullScreen());
    EXPECT_FALSE(loading->panel->activeSelf()) << "closing the ad hides the cover";
}

TEST_F(LoadingScreen, AnalyticsReadyAfterTheStartUpStillStartsRemoteConfigurationOnce) {
    // Analytics answers at 4 s, after the first session's 3 s bar has already led into the game.
    engine::World& w = Start([](engine::AdScenario&, engine::AnalyticsScenario& a) { a.latency = 4; });
    auto* remote = w.system<engine::RemoteConfigService>();
    auto* analytics = w.system<engine::AnalyticsService>();
    // At 3.5 s the start-up is over but analytics is not ready, so nothing that depends on it may
    // have run.
    Run(w, 3.5);
    EXPECT_EQ(remote->fetches(), 0);
    EXPECT_TRUE(analytics->userId().empty());
    Run(w, 3);
    EXPECT_EQ(remote->fetches(), 1);
    EXPECT_EQ(analytics->userId(), w.system<engine::Device>()->UniqueId());
    // By 9.5 s a repeated fetch would have shown in the count.
    Run(w, 3);
    EXPECT_EQ(remote->fetches(), 1);
}
