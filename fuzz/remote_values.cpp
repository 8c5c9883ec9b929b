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

void CheckSane(const RC::Values& rc) {
    for (float v : {rc.interstitialAd_Interval, rc.interstitialAdRewarded_Interval, rc.interstitialAd_MinReloadFailedDelay,
                    rc.interstitialAd_MaxReloadFailedDelay, rc.rewardedAd_MinReloadFailedDelay,
                    rc.rewardedAd_MaxReloadFailedDelay})
        Check(std::isfinite(v) && v >= 0.1f && v <= 86400.0f);
    Check(rc.interstitialAd_MaxReloadFailedDelay >= rc.interstitialAd_MinReloadFailedDelay);
    Check(rc.rewardedAd_MaxReloadFailedDelay >= rc.rewardedAd_MinReloadFailedDelay);
    Check(rc.minLevelShowAd >= 1);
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
    // What the first run has in force, for the next run to see again.
    float interval = 0;
    int minLevel = 0;
    std::vector<int> rateLevels;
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
        const RC::Values& inForce = RC::ValuesOf(world);
        CheckSane(inForce);
        interval = inForce.interstitialAd_Interval;
        minLevel = inForce.minLevelShowAd;
        rateLevels = inForce.showRateLevels;
        world.system<engine::Prefs>()->Save();
    }
    // The next run starts from the cache and must see the same values.
    {
        engine::World world;
        RegisterAllComponents(world.content().registry());
        world.AddSystem<engine::Prefs>(dir);
        auto* rc = world.CreateObject("RemoteConfig")->AddComponent<RC>();
        rc->LoadData();
        const RC::Values& cached = RC::ValuesOf(world);
        CheckSane(cached);
        Check(cached.interstitialAd_Interval == interval);
        Check(cached.minLevelShowAd == minLevel);
        Check(cached.showRateLevels == rateLevels);
    }
    return 0;
}
