// Fuzz target: arbitrary remote-configuration values, as the server would send them, read the way
// the game reads them (a fetch through the service, then the controller's reading). Input lines
// are "key=value" (the value is the server's text, UTF-8 as its JSON answer guarantees). Whatever comes, the values in force stay in
// their sane ranges, and the values cached for the next run read back the same.
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/Registration.h"
#include "fuzz/fuzz_support.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/remote_config.h"
#include "platform/world.h"
#include "services/RemoteConfigController.h"

namespace {

using fuzzsupport::Check;
using RC = RemoteConfigController;

void CheckSane() {
    for (float v : {RC::interstitialAd_Interval, RC::interstitialAdRewarded_Interval, RC::interstitialAd_MinReloadFailedDelay,
                    RC::interstitialAd_MaxReloadFailedDelay, RC::rewardedAd_MinReloadFailedDelay,
                    RC::rewardedAd_MaxReloadFailedDelay})
        Check(std::isfinite(v) && v >= 0.1f && v <= 86400.0f);
    Check(RC::interstitialAd_MaxReloadFailedDelay >= RC::interstitialAd_MinReloadFailedDelay);
    Check(RC::rewardedAd_MaxReloadFailedDelay >= RC::rewardedAd_MinReloadFailedDelay);
    Check(RC::minLevelShowAd >= 1);
}

bool Utf8(std::string_view text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = fuzzsupport::ScratchDir("remote");
    fuzzsupport::Clear(dir);
    RC::ResetToCompiledDefaults();
    std::map<std::string, std::string> values;
    std::string_view text = fuzzsupport::Text(data, size);
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        size_t eq = line.find('=');
        // Values reach the game as JSON text (the service's answer), so they are always UTF-8:
        // a line that could not come that way is skipped.
        if (eq != std::string_view::npos && Utf8(line)) values[std::string(line.substr(0, eq))] = std::string(line.substr(eq + 1));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    {
        engine::World world;
        RegisterAllComponents(world.content().registry());
        world.AddSystem<engine::Prefs>(dir);
        auto* service = world.AddSystem<engine::RemoteConfigService>(world);
        service->scenario.values = values;
        service->scenario.latency = 0;
        auto* rc = world.CreateObject("RemoteConfig")->AddComponent<RC>();
        bool done = false;
        rc->OnFetchCompleted = [&](bool) { done = true; };
        rc->Initialize();
        for (int i = 0; i < 10 && !done; ++i) world.Frame(1.0f / 60.0f);
        Check(done);
        CheckSane();
        world.system<engine::Prefs>()->Save();
    }
    // The next run starts from the cache and must see the same values.
    const float interval = RC::interstitialAd_Interval;
    const int minLevel = RC::minLevelShowAd;
    const std::vector<int> rateLevels = RC::showRateLevels;
    RC::ResetToCompiledDefaults();
    {
        engine::World world;
        RegisterAllComponents(world.content().registry());
        world.AddSystem<engine::Prefs>(dir);
        auto* rc = world.CreateObject("RemoteConfig")->AddComponent<RC>();
        rc->LoadData();
        CheckSane();
        Check(RC::interstitialAd_Interval == interval);
        Check(RC::minLevelShowAd == minLevel);
        Check(RC::showRateLevels == rateLevels);
    }
    RC::ResetToCompiledDefaults();
    return 0;
}
