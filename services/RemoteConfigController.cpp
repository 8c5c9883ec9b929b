#include "services/RemoteConfigController.h"

#include <cctype>
#include <charconv>
#include <map>
#include <tuple>
#include <cmath>
#include <ctime>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/remote_config.h"

namespace {

using RC = RemoteConfigController;

constexpr float kLeastSeconds = 0.1f;
constexpr float kMostSeconds = 86400.0f;

struct FloatKey {
    const char* key;
    float* value;
};

// The six float values in the order of their keys.
std::vector<FloatKey> FloatKeys() {
    return {{"interstitialAd_Interval", &RC::interstitialAd_Interval},
            {"interstitialAdRewarded_Interval", &RC::interstitialAdRewarded_Interval},
            {"interstitialAd_MinReloadFailedDelay", &RC::interstitialAd_MinReloadFailedDelay},
            {"interstitialAd_MaxReloadFailedDelay", &RC::interstitialAd_MaxReloadFailedDelay},
            {"rewardedAd_MinReloadFailedDelay", &RC::rewardedAd_MinReloadFailedDelay},
            {"rewardedAd_MaxReloadFailedDelay", &RC::rewardedAd_MaxReloadFailedDelay}};
}

std::string UtcText(std::chrono::system_clock::time_point t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

std::string Number(float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : "?";
}

}  // namespace

void RemoteConfigController::ResetToCompiledDefaults() {
    interstitialAd_Interval = 25;
    interstitialAdRewarded_Interval = 20;
    interstitialAd_MinReloadFailedDelay = 2;
    interstitialAd_MaxReloadFailedDelay = 128;
    rewardedAd_MinReloadFailedDelay = 2;
    rewardedAd_MaxReloadFailedDelay = 128;
    minLevelShowAd = 1;
    showRateLevelData = "2|18|28";
    ad_config.clear();
    ad_config_key = "ad_unit_id_pool";
    showRateLevels.clear();
}

void RemoteConfigController::ClampValues(const std::string& source) {
    for (auto [key, value] : FloatKeys()) {
        const float was = *value;
        float v = std::isfinite(was) ? was : kLeastSeconds;
        v = std::fmin(std::fmax(v, kLeastSeconds), kMostSeconds);
        if (v != was || !std::isfinite(was)) {
            engine::Log::Warning("RemoteConfig: " + source + ": " + key + " = " + Number(was) + " is out of range; " +
                                 Number(v) + " is used");
            *value = v;
        }
    }
    // A greatest wait below the least one is taken as the least.
    for (auto [lo, hi, key] : {std::tuple{&interstitialAd_MinReloadFailedDelay, &interstitialAd_MaxReloadFailedDelay,
                                          "interstitialAd_MaxReloadFailedDelay"},
                               std::tuple{&rewardedAd_MinReloadFailedDelay, &rewardedAd_MaxReloadFailedDelay,
                                          "rewardedAd_MaxReloadFailedDelay"}})
        if (*hi < *lo) {
            engine::Log::Warning("RemoteConfig: " + source + ": " + key + " = " + Number(*hi) +
                                 " is below the least wait; " + Number(*lo) + " is used");
            *hi = *lo;
        }
    if (minLevelShowAd < 1) {
        engine::Log::Warning("RemoteConfig: " + source + ": minLevelShowAd = " + std::to_string(minLevelShowAd) +
                             " is below 1; 1 is used");
        minLevelShowAd = 1;
    }
}

std::string RemoteConfigController::frame() const { return std::to_string(world().time().frameCount); }

void RemoteConfigController::Initialize() {
    LoadData();
    auto* service = world().system<engine::RemoteConfigService>();
    if (!service) {
        engine::Log::Error("RemoteConfig: no remote-configuration service; the cached or compiled values stay");
        if (OnFetchCompleted) OnFetchCompleted(false);
        return;
    }
    std::map<std::string, engine::ConfigDefault> defaults;
    for (auto [key, value] : FloatKeys()) defaults[key] = static_cast<double>(*value);
    defaults["showRateLevelData"] = showRateLevelData;
    defaults["minLevelShowAd"] = static_cast<int64_t>(minLevelShowAd);
    defaults[ad_config_key] = ad_config;
    service->SetDefaults(defaults);
    engine::Log::Info("RemoteConfig configured and ready!");
    FetchDataAsync();
}

void RemoteConfigController::LoadData() {
    auto* prefs = world().system<engine::Prefs>();
    if (prefs) {
        for (auto [key, value] : FloatKeys()) *value = prefs->GetFloat(key, *value);
        showRateLevelData = prefs->GetString("showRateLevelData", showRateLevelData);
        minLevelShowAd = prefs->GetInt("minLevelShowAd", minLevelShowAd);
    }
    ClampValues("the cached preferences");
    GetShowRateLevels();
}

void RemoteConfigController::FetchDataAsync() {
    engine::Log::Info("Fetching data...");
    auto* service = world().system<engine::RemoteConfigService>();
    if (!service) return;
    engine::Ref<RemoteConfigController> self(this);
    service->FetchAsync(std::chrono::seconds(0), [self](engine::FetchTaskState state) {
        if (auto* c = self.get()) c->FetchComplete(static_cast<int>(state));
    });
}

void RemoteConfigController::FetchComplete(int taskState) {
    switch (static_cast<engine::FetchTaskState>(taskState)) {
        case engine::FetchTaskState::Canceled: engine::Log::Info("Fetch canceled."); break;
        case engine::FetchTaskState::Faulted: engine::Log::Info("Fetch encountered an error."); break;
        case engine::FetchTaskState::Completed: engine::Log::Info("Fetch completed successfully!"); break;
    }
    auto* service = world().system<engine::RemoteConfigService>();
    if (!service) return;
    const engine::ConfigInfo& info = service->Info();
    switch (info.lastFetchStatus) {
        case engine::LastFetchStatus::Success:
            service->Activate();  // in force at once, so the read below sees the fetched values
            engine::Log::Info("Remote data loaded and ready (last fetch time " + UtcText(info.fetchTime) + ")." +
                              frame());
            RefrectProperties();
            if (OnFetchCompleted) OnFetchCompleted(true);
            break;
        case engine::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
                engine::Log::Info("Fetch throttled until " + UtcText(info.throttledEndTime) + frame());
            else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error)
                engine::Log::Info("Fetch failed for unknown reason" + frame());
            if (OnFetchCompleted) OnFetchCompleted(false);
            break;
        case engine::LastFetchStatus::Pending:
            engine::Log::Info("Latest Fetch call still pending." + frame());
            if (OnFetchCompleted) OnFetchCompleted(false);
            break;
    }
}

void RemoteConfigController::RefrectProperties() {
    auto* service = world().system<engine::RemoteConfigService>();
    if (!service) return;
    for (auto [key, value] : FloatKeys()) *value = static_cast<float>(service->GetValue(key).DoubleValue());
    showRateLevelData = service->GetValue("showRateLevelData").StringValue();
    minLevelShowAd = static_cast<int>(static_cast<uint32_t>(service->GetValue("minLevelShowAd").LongValue()));
    ClampValues("the fetched values");
    engine::Log::Info("minLevelShowAd=" + std::to_string(minLevelShowAd));
    GetShowRateLevels();
    SaveData();
    isDataFetched = true;
}

void RemoteConfigController::SaveData() {
    auto* prefs = world().system<engine::Prefs>();
    if (!prefs) return;
    for (auto [key, value] : FloatKeys()) prefs->SetFloat(key, *value);
    prefs->SetString("showRateLevelData", showRateLevelData);
    prefs->SetInt("minLevelShowAd", minLevelShowAd);
}

void RemoteConfigController::GetShowRateLevels() {
    showRateLevels.clear();
    const std::string& s = showRateLevelData;
    size_t start = 0;
    while (start <= s.size()) {
        size_t bar = s.find('|', start);
        if (bar == std::string::npos) bar = s.size();
        // White space around the number and a leading sign are allowed.
        size_t b = start, e = bar;
        while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
        while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
        if (e - b > 1 && s[b] == '+' && std::isdigit(static_cast<unsigned char>(s[b + 1]))) ++b;
        int v = 0;
        auto [p, ec] = std::from_chars(s.data() + b, s.data() + e, v);
        if (b < e && ec == std::errc() && p == s.data() + e) showRateLevels.push_back(v);
        start = bar + 1;
    }
}
