/*
 * Layers fetched values over cached ones over compiled defaults, all in the world's one Values
 * object. Initialize runs LoadData, hands the result to the service as defaults and starts a
 * fetch; FetchComplete activates a successful one and lets RefrectProperties read, check and save
 * it. Both reads send their numbers through TakeSeconds, TakeMinLevel and CheckBounds, which
 * change a value in place or log a refusal and keep the old one. FloatKeys ties key names to
 * fields for loading, registering, reading and saving alike.
 */
#include "services/RemoteConfigController.h"

#include <cctype>
#include <charconv>
#include <map>
#include <tuple>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/remote_config.h"

namespace {

using RC = RemoteConfigController;

// Both limits are inclusive: 1 and 86400 are taken, 0.5 and 86401 are refused.
constexpr float kLeastSeconds = 1.0f;
constexpr float kMostSeconds = 86400.0f;

// The pointer leads into the Values passed to FloatKeys, so writing through it changes the value
// in force; it must not outlive that object.
struct FloatKey {
    const char* key;
    float* value;
};

// The six float values in the order of their keys.
std::vector<FloatKey> FloatKeys(RC::Values& v) {
    // CheckBounds and Previous address this list by position, so a new entry belongs at the end.
    // The names are also the preference keys: renaming one leaves its cached value unread.
    return {{"interstitialAd_Interval", &v.interstitialAd_Interval},
            {"interstitialAdRewarded_Interval", &v.interstitialAdRewarded_Interval},
            {"interstitialAd_MinReloadFailedDelay", &v.interstitialAd_MinReloadFailedDelay},
            {"interstitialAd_MaxReloadFailedDelay", &v.interstitialAd_MaxReloadFailedDelay},
            {"rewardedAd_MinReloadFailedDelay", &v.rewardedAd_MinReloadFailedDelay},
            {"rewardedAd_MaxReloadFailedDelay", &v.rewardedAd_MaxReloadFailedDelay}};
}

// ISO 8601 in UTC with its "Z": the fetch lines put the frame count right behind a time, and the Z
// marks where the time ends ("...T10:30:00Z123" is frame 123).
std::string UtcText(std::chrono::system_clock::time_point t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    // gmtime_r fills the local tm, where gmtime would return a shared buffer.
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// Gives the shortest text that reads back as the same float, so warnings show 25 and not
// 25.000000.
std::string Number(float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : "?";
}

// The whole text, blanks around it allowed, as a finite decimal number; nothing else.
std::optional<double> StrictNumber(std::string_view text) {
    // The casts to unsigned char matter because isspace is undefined for negative char values,
    // which bytes outside ASCII can be.
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    // from_chars does not accept a leading plus, so one is skipped by hand.
    if (b < e && text[b] == '+') ++b;
    if (b == e || !(std::isdigit(static_cast<unsigned char>(text[b])) || text[b] == '-' || text[b] == '.'))
        return std::nullopt;  // from_chars would take "inf" and "nan"
    double v = 0;
    auto [p, ec] = std::from_chars(text.data() + b, text.data() + e, v, std::chars_format::general);
    // Rejects overflow, trailing text and the "-inf" that passes the first-character test. " 25 "
    // gives 25 and "1e2" gives 100, but "25s" is refused because parsing stops at the s.
    if (ec != std::errc() || p != text.data() + e || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The whole text, blanks around it allowed, as a decimal whole number.
std::optional<int64_t> StrictWhole(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b < e && text[b] == '+') ++b;
    int64_t v = 0;
    // Parsing into 64 bits lets 3000000000 come through whole, so TakeMinLevel can refuse it by
    // range. "5.0" fails here, as parsing stops at the dot.
    auto [p, ec] = std::from_chars(text.data() + b, text.data() + e, v);
    if (b == e || ec != std::errc() || p != text.data() + e) return std::nullopt;
    return v;
}

// The kept value is passed as ready text because a refused pair of bounds names two numbers.
void Refuse(const std::string& source, const std::string& key, const std::string& received, const std::string& why,
            const std::string& kept) {
    // Remote text can be of any length: the warning quotes its start.
    const std::string shown = received.size() > 60 ? received.substr(0, 60) + "..." : received;
    engine::Log::Warning("RemoteConfig: " + source + ": " + key + " = \"" + shown + "\" is refused (" + why +
                         "); " + kept + " is kept");
}

// Takes a number of seconds for key when it lies in the sane range; otherwise keeps value.
void TakeSeconds(const std::string& source, const char* key, const std::string& received,
                 std::optional<double> number, float& value) {
    if (!number) return Refuse(source, key, received, "not a number", Number(value));
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused
    // too. A cached float can be NaN, since it does not pass through StrictNumber.
    if (!(*number >= kLeastSeconds && *number <= kMostSeconds))
        return Refuse(source, key, received,
                      "outside " + Number(kLeastSeconds) + " to " + Number(kMostSeconds) + " s", Number(value));
    value = static_cast<float>(*number);
}

void TakeMinLevel(const std::string& source, const std::string& received, std::optional<int64_t> number, int& value) {
    if (!number) return Refuse(source, "minLevelShowAd", received, "not a whole number", std::to_string(value));
    if (*number < 1 || *number > std::numeric_limits<int32_t>::max())
        return Refuse(source, "minLevelShowAd", received, "below 1 or too large", std::to_string(value));
    // The range test above comes first because this cast would otherwise change a number that does
    // not fit an int.
    value = static_cast<int>(*number);
}

// Values as they stood before a read, to go back to when a pair of bounds does not fit.
struct Previous {
    // Copies of the numbers, in FloatKeys order. Keeping the pointers would show the new values,
    // and the object must be built before the first TakeSeconds of a read.
    std::vector<float> seconds;
    explicit Previous(RC::Values& v) {
        for (auto [key, value] : FloatKeys(v)) seconds.push_back(*value);
    }
};

// A greatest reload wait below the least one refuses both of the pair, which go back to what
// they were before this read.
void CheckBounds(const std::string& source, const Previous& before, RC::Values& v) {
    // Both bounds can be in range alone and still not fit together. With 2 and 128 in force, a
    // fetched 60 and 30 pass TakeSeconds, but 30 is below 60, so both return to 2 and 128.
    const auto keys = FloatKeys(v);
    // In key order the least and greatest waits stand at 2 and 3 (interstitial), 4 and 5 (rewarded).
    for (size_t lo : {size_t{2}, size_t{4}}) {
        const size_t hi = lo + 1;
        // Equal bounds are accepted.
        if (*keys[hi].value >= *keys[lo].value) continue;
        // Logged before the two assignments, because the message quotes the values they overwrite.
        Refuse(source, keys[hi].key, Number(*keys[hi].value),
               std::string("below ") + keys[lo].key + " = " + Number(*keys[lo].value),
               "the pair " + Number(before.seconds[lo]) + " and " + Number(before.seconds[hi]));
        *keys[lo].value = before.seconds[lo];
        *keys[hi].value = before.seconds[hi];
    }
}

}  // namespace

std::string RemoteConfigController::frame() const { return std::to_string(world().time().frameCount); }

void RemoteConfigController::Initialize() {
    // Has to come before the defaults are built, so that accepted cached values are registered in
    // place of the compiled ones.
    LoadData();
    auto* service = world().system<engine::RemoteConfigService>();
    if (!service) {
        engine::Log::Error("RemoteConfig: no remote-configuration service; the cached or compiled values stay");
        // Reported even though no fetch began, so a listener waiting for the outcome can go on.
        if (OnFetchCompleted) OnFetchCompleted(false);
        return;
    }
    Values& v = values();
    std::map<std::string, engine::ConfigDefault> defaults;
    for (auto [key, value] : FloatKeys(v)) defaults[key] = static_cast<double>(*value);
    defaults["showRateLevelData"] = v.showRateLevelData;
    defaults["minLevelShowAd"] = static_cast<int64_t>(v.minLevelShowAd);
    defaults[v.ad_config_key] = v.ad_config;
    service->SetDefaults(defaults);
    engine::Log::Info("RemoteConfig configured and ready!");
    FetchDataAsync();
}

void RemoteConfigController::LoadData() {
    Values& v = values();
    auto* prefs = world().system<engine::Prefs>();
    if (prefs) {
        const std::string source = "the cached preferences";
        const Previous before(v);
        // A key that was never cached is passed over silently; without the HasKey test it would
        // count as a received value.
        for (auto [key, value] : FloatKeys(v))
            if (prefs->HasKey(key)) {
                const float cached = prefs->GetFloat(key, *value);
                TakeSeconds(source, key, Number(cached), cached, *value);
            }
        // Runs after the whole loop, since a pair can be judged only when both of its halves are
        // final.
        CheckBounds(source, before, v);
        v.showRateLevelData = prefs->GetString("showRateLevelData", v.showRateLevelData);
        if (prefs->HasKey("minLevelShowAd")) {
            const int cached = prefs->GetInt("minLevelShowAd", v.minLevelShowAd);
            TakeMinLevel(source, std::to_string(cached), cached, v.minLevelShowAd);
        }
    }
    // Outside the preferences test, so the list is filled even without them: the compiled
    // "2|18|28" gives 2, 18 and 28.
    GetShowRateLevels(v);
}

void RemoteConfigController::FetchDataAsync() {
    engine::Log::Info("Fetching data...");
    auto* service = world().system<engine::RemoteConfigService>();
    if (!service) return;
    // The fetch may finish after the controller is destroyed; the Ref then yields null and the
    // answer is dropped.
    engine::Ref<RemoteConfigController> self(this);
    service->FetchAsync(std::chrono::seconds(0), [self](engine::FetchTaskState state) {
        if (auto* c = self.get()) c->FetchComplete(static_cast<int>(state));
    });
}

// The task state is only logged. What happens next depends on lastFetchStatus from the service.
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
            // Comes before the callback, so a handler already sees the new values and
            // isDataFetched set.
            RefrectProperties();
            if (OnFetchCompleted) OnFetchCompleted(true);
            break;
        case engine::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
                engine::Log::Info("Fetch throttled until " + UtcText(info.throttledEndTime) + frame());
            else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error)
                engine::Log::Info("Fetch failed for unknown reason" + frame());
            // Runs for any failure reason, including those that log nothing above.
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
    Values& v = values();
    const std::string source = "the fetched values";
    const Previous before(v);
    for (auto [key, value] : FloatKeys(v)) {
        // Read as text and parsed here, so a refusal can quote exactly what was received.
        const std::string text = service->GetValue(key).StringValue();
        TakeSeconds(source, key, text, StrictNumber(text), *value);
    }
    CheckBounds(source, before, v);
    // Taken over unchecked; unusable entries are dropped when the text is parsed below.
    v.showRateLevelData = service->GetValue("showRateLevelData").StringValue();
    const std::string level = service->GetValue("minLevelShowAd").StringValue();
    TakeMinLevel(source, level, StrictWhole(level), v.minLevelShowAd);
    engine::Log::Info("minLevelShowAd=" + std::to_string(v.minLevelShowAd));
    GetShowRateLevels(v);
    // Follows the checks, so what reaches the preferences is the values in force and not the raw
    // answer.
    SaveData();
    // Set even if single values were refused: it tells that a successful fetch was read, not that
    // all its values were taken.
    isDataFetched = true;
}

void RemoteConfigController::SaveData() {
    auto* prefs = world().system<engine::Prefs>();
    if (!prefs) return;
    Values& v = values();
    // A refused key is written too, with the value that was kept.
    for (auto [key, value] : FloatKeys(v)) prefs->SetFloat(key, *value);
    prefs->SetString("showRateLevelData", v.showRateLevelData);
    prefs->SetInt("minLevelShowAd", v.minLevelShowAd);
}

void RemoteConfigController::GetShowRateLevels(Values& values) {
    // The list is parsed at loading and again after a fetch; without clearing, the second pass
    // would append to the first.
    values.showRateLevels.clear();
    const std::string& s = values.showRateLevelData;
    size_t start = 0;
    // For "2|18|28" start takes 0, 2 and 5; the last field ends at size 7, which moves start to 8
    // and ends the loop.
    while (start <= s.size()) {
        size_t bar = s.find('|', start);
        if (bar == std::string::npos) bar = s.size();
        // White space around the number and a leading sign are allowed.
        size_t b = start, e = bar;
        while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
        while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
        // The plus is skipped only before a digit, so "+5" reads as 5 while "+-5" stays unreadable
        // and is dropped.
        if (e - b > 1 && s[b] == '+' && std::isdigit(static_cast<unsigned char>(s[b + 1]))) ++b;
        int v = 0;
        auto [p, ec] = std::from_chars(s.data() + b, s.data() + e, v);
        // Empty, overflowing or partly numeric entries are skipped without a warning: "2||4x|28"
        // gives 2 and 28. Order, duplicates and negative numbers are kept as they come.
        if (b < e && ec == std::errc() && p == s.data() + e) values.showRateLevels.push_back(v);
        start = bar + 1;
    }
}
