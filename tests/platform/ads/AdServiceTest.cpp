// The offline ad service: answers come later, never inside the asking call; a shown ad goes
// displayed, revenue, reward, hidden; a card is drawn in a window and a click closes it; the
// scenario file names the broken field.
#include <gtest/gtest.h>

#include <fstream>

#include "app/Services.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/remote_config.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/world.h"
#include "support/temp_dir.h"

using engine::AdFormat;

namespace {

// Drives the ad service through a World whose frames are the only clock: a request is made,
// nothing is heard inside the call, and the answer arrives while a later frame runs. Recorder
// turns the callbacks of one ad format into a list of words, so the order of events can be
// compared as a whole. Latencies and show times come from the service's scenario, which the tests
// set before they ask for anything. The last test fills the same scenarios from a JSON file
// through InstallServices.
constexpr float kFrame = 1.0f / 60.0f;

struct Recorder {
    std::vector<std::string> calls;
    // Sets the callbacks of one format; other formats stay unrecorded. The lambdas capture this,
    // so the recorder must stay alive and in place while frames run.
    void Bind(engine::AdService& s, AdFormat f) {
        auto& cb = s.callbacks(f);
        cb.loaded = [this](const std::string&, const engine::AdInfo&) { calls.push_back("loaded"); };
        // The code goes into the word because two kinds of failure are told apart by it: -1 before
        // the start, 204 from the scenario.
        cb.loadFailed = [this](const std::string&, const engine::ErrorInfo& e) {
            calls.push_back("loadFailed " + std::to_string(e.code));
        };
        cb.displayed = [this](const std::string&, const engine::AdInfo&) { calls.push_back("displayed"); };
        cb.displayFailed = [this](const std::string&, const engine::ErrorInfo&, const engine::AdInfo&) {
            calls.push_back("displayFailed");
        };
        cb.revenuePaid = [this](const std::string&, const engine::AdInfo&) { calls.push_back("revenue"); };
        cb.rewardGranted = [this](const std::string&, const engine::Reward&, const engine::AdInfo&) {
            calls.push_back("reward");
        };
        cb.hidden = [this](const std::string&, const engine::AdInfo&) { calls.push_back("hidden"); };
    }
};

void RunFor(engine::World& w, double seconds) {
    // A part of a frame counts as a whole one: 0.11 s is about 6.6 frames, so seven run.
    for (int i = 0; i < seconds / kFrame; ++i) w.Frame(kFrame);
}

}  // namespace

TEST(AdService, AShownAdRunsItsCallbacksInOrderAndNeverInsideTheCall) {
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        SCOPED_TRACE(std::string(engine::ToString(f)));
        engine::World w;
        auto* s = w.AddSystem<engine::AdService>(w);
        // Zero latency still means the next frame, not the same call; the checks before each Frame
        // depend on that.
        s->scenario.sdkLatency = 0;
        s->scenario.of(f).loadLatency = 0;
        Recorder r;
        r.Bind(*s, f);
        bool ready = false;
        s->SetSdkInitializedCallback([&] { ready = true; });
        s->InitializeSdk();
        EXPECT_FALSE(ready);
        w.Frame(kFrame);
        ASSERT_TRUE(ready);
        s->Load(f, "unit");
        EXPECT_TRUE(r.calls.empty());
        w.Frame(kFrame);
        ASSERT_TRUE(s->IsReady(f, "unit"));
        s->Show(f, "unit");
        EXPECT_FALSE(s->IsReady(f, "unit")) << "used up";
        // Show has used up the ad but has not called back yet, so "loaded" is still alone in the
        // list.
        EXPECT_EQ(r.calls, (std::vector<std::string>{"loaded"}));
        // The extra 0.1 s is about six frames of slack for the start and end of the show to be
        // reported.
        RunFor(w, s->scenario.of(f).showSeconds + 0.1);
        std::vector<std::string> expected{"loaded", "displayed", "revenue"};
        if (f == AdFormat::Rewarded) expected.push_back("reward");
        expected.push_back("hidden");
        EXPECT_EQ(r.calls, expected);
        s->Show(f, "unit");
        w.Frame(kFrame);
        EXPECT_EQ(r.calls.back(), "displayFailed") << "nothing loaded";
    }
}

TEST(AdService, LoadsFailAsTheScenarioSaysAndBeforeTheStart) {
    engine::World w;
    auto* s = w.AddSystem<engine::AdService>(w);
    s->scenario.interstitial.failFirstLoads = 1;
    s->scenario.interstitial.loadLatency = 0;
    Recorder r;
    r.Bind(*s, AdFormat::Interstitial);
    // This early load fails with -1 and does not use up failFirstLoads: the next one still fails
    // with 204, and the third loads.
    s->Load(AdFormat::Interstitial, "unit");  // not started
    w.Frame(kFrame);
    s->InitializeSdk();
    // sdkLatency keeps its default here, so a second of frames lets the start finish.
    RunFor(w, 1);
    s->Load(AdFormat::Interstitial, "unit");
    w.Frame(kFrame);
    s->Load(AdFormat::Interstitial, "unit");
    w.Frame(kFrame);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"loadFailed -1", "loadFailed 204", "loaded"}));
}

TEST(AdService, InAWindowTheAdIsACardOverEverythingThatAClickCloses) {
    engine::World w;
    auto* overlay = w.AddSystem<engine::Overlay2D>();
    auto* s = w.AddSystem<engine::AdService>(w, true);
    s->scenario.sdkLatency = 0;
    s->scenario.interstitial.loadLatency = 0;
    // At 30 s the ad cannot run out within this test's few frames, so "hidden" must come from the
    // tap.
    s->scenario.interstitial.showSeconds = 30;
    Recorder r;
    r.Bind(*s, AdFormat::Interstitial);
    s->InitializeSdk();
    w.Frame(kFrame);
    s->Load(AdFormat::Interstitial, "unit");
    w.Frame(kFrame);
    s->Show(AdFormat::Interstitial, "unit");
    w.Frame(kFrame);
    ASSERT_FALSE(overlay->commands().empty());
    EXPECT_EQ(overlay->commands().front().rect.width, 1080) << "the whole screen";
    engine::Input::Of(w).Tap({540, 960});
    w.Frame(kFrame);
    w.Frame(kFrame);
    EXPECT_EQ(r.calls.back(), "hidden");
    EXPECT_FALSE(s->isShowingFullScreen());
}

TEST(ServicesScenario, AFileSetsEachServiceAndABrokenFieldIsNamed) {
    testsupport::TempDir dir;
    const auto file = (dir.path() / "services.json").string();
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // InstallServices reads it.
        std::ofstream(file) << R"({"ads": {"interstitial": {"fill": false}, "sdkLatency": 1},
                                   "analytics": {"status": "UnavailableOther"},
                                   "remoteConfig": {"outcome": "Failure", "values": {"minLevelShowAd": 4}}})";
        engine::World w;
        std::string error;
        ASSERT_TRUE(InstallServices(w, file, false, error)) << error;
        EXPECT_FALSE(w.system<engine::AdService>()->scenario.interstitial.fill);
        // A field the file leaves out keeps its default.
        EXPECT_TRUE(w.system<engine::AdService>()->scenario.rewarded.fill);
        EXPECT_EQ(w.system<engine::AnalyticsService>()->scenario.status, engine::DependencyStatus::UnavailableOther);
        // The file gives the number 4; the service holds values as text.
        EXPECT_EQ(w.system<engine::RemoteConfigService>()->scenario.values.at("minLevelShowAd"), "4");
    }
    for (auto [text, message] :
         {std::pair{R"({"ads": {"rewarded": {"showSeconds": -1}}})", ": ads.rewarded.showSeconds: expected a number"},
          std::pair{R"({"analytics": {"status": "Maybe"}})", ": analytics.status: expected one of Available, UnavailableDisabled, UnavailableInvalid"},
          std::pair{R"({"remoteConfig": {"values": {"a": [1]}}})", ": remoteConfig.values.a: expected a number"},
          std::pair{R"({"adz": {}})", ": adz: unknown section"}, std::pair{"[1]", ": not a JSON object"}}) {
        std::ofstream(file) << text;
        // A fresh world for each text, so a null ad service below cannot be confused with one left
        // from an earlier row.
        engine::World w;
        std::string error;
        EXPECT_FALSE(InstallServices(w, file, false, error)) << text;
        EXPECT_NE(error.find(file + message), std::string::npos) << error;
        // The ad service is looked for even where the analytics or remote config section is the
        // broken one, so one bad section must keep the others out too.
        EXPECT_EQ(w.system<engine::AdService>(), nullptr) << "nothing installed from a broken file";
    }
}
