// A world with the offline ad, analytics and remote-configuration services, the preferences and
// the device in a fresh folder, and the shipped content.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/Registration.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/remote_config.h"
#include "platform/world.h"
#include "services/AdsManager.h"
#include "services/AdsPosition.h"
#include "services/AdsUtility.h"
#include "services/AnalyticsController.h"
#include "services/RemoteConfigController.h"
#include "support/temp_dir.h"

namespace servicestest {

constexpr float kFrame = 1.0f / 60.0f;

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override { MakeWorld(); }
    // A new world on the same folder (a later run of the game on the same device).
    void MakeWorld() {
        world.reset();
        world = std::make_unique<engine::World>();
        RegisterAllComponents(world->content().registry());
        world->content().setRoot(TETHER_CONTENT_DIR);
        prefs = world->AddSystem<engine::Prefs>(dir.path());
        device = world->AddSystem<engine::Device>(dir.path(), 7u);
        ads = world->AddSystem<engine::AdService>(*world);
        analytics = world->AddSystem<engine::AnalyticsService>(*world);
        remote = world->AddSystem<engine::RemoteConfigService>(*world);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(kFrame);
    }
    void RunFor(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
            if (done()) return true;
            world->Frame(kFrame);
        }
        return done();
    }

    // The ad manager started, the service ready and every format loaded, the start gate open.
    AdsManager& StartedManager() {
        AdsManager& m = AdsManager::Instance(*world);
        m.Initialize();
        RunFor(AdsManager::StartGateSeconds + 0.1);
        return m;
    }
    // The remote values in force in the current world.
    RemoteConfigController::Values& remoteValues() { return RemoteConfigController::ValuesOf(*world); }
    AnalyticsController& ReadyAnalytics() {
        AnalyticsController& a = AnalyticsController::Instance(*world);
        EXPECT_TRUE(RunUntil([&] { return a.IsReady(); }, 5));
        return a;
    }

    testsupport::TempDir dir;
    std::unique_ptr<engine::World> world;
    engine::Prefs* prefs = nullptr;
    engine::Device* device = nullptr;
    engine::AdService* ads = nullptr;
    engine::AnalyticsService* analytics = nullptr;
    engine::RemoteConfigService* remote = nullptr;
};

}  // namespace servicestest
