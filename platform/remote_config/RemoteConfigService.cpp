/*
 * Plays the part of a configuration server from the values in a scenario. A fetch waits in a
 * coroutine, then copies the scenario's values to _fetched and updates the fetch record;
 * Activate() copies _fetched to _active, and GetValue() looks in _active first and _defaults
 * second. Fetched values are therefore not seen until Activate() is called after the answer. All
 * values are held as text and become numbers only when ConfigValue is asked for one.
 */
#include "platform/remote_config.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/ads/scenario_fields.h"
#include "platform/device.h"
#include "platform/tasks.h"

namespace engine {

namespace {

// Reads an optional name and stores its position in the list as the enum value. A missing key
// succeeds and leaves out unchanged; an unknown name fails with the field in error.
template <class E, size_t N>
bool ReadEnum(const nlohmann::json& j, const char* key, const std::string_view (&names)[N], E& out,
              const std::string& where, std::string& error) {
    std::string name;
    if (!scenario::String(j, key, name, where, error)) return false;
    if (!j.contains(key)) return true;
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) {
            out = static_cast<E>(i);
            return true;
        }
    error = where + "." + key + ": unknown value '" + name + "'";
    return false;
}

// The order in these three lists must match the order of the enums, since ReadEnum casts the
// index: "Pending" is index 2, LastFetchStatus::Pending.
constexpr std::string_view kStatus[] = {"Success", "Failure", "Pending"};
constexpr std::string_view kReason[] = {"Invalid", "Throttled", "Error"};
constexpr std::string_view kTask[] = {"Completed", "Faulted", "Canceled"};

std::string Text(const ConfigDefault& d) {
    if (auto* s = std::get_if<std::string>(&d)) return *s;
    if (auto* i = std::get_if<int64_t>(&d)) return std::to_string(*i);
    char buf[64];
    // 17 significant digits bring back exactly the same double when parsed; 2.5 gives "2.5", and
    // 0.1 gives "0.10000000000000001".
    std::snprintf(buf, sizeof buf, "%.17g", std::get<double>(d));
    return buf;
}

// fn is taken by value so that it lives in the coroutine across the wait. With zero latency it
// still waits a frame, so the answer does not come inside the FetchAsync call.
Task Answer(World& world, double latency, std::function<void()> fn) {
    if (latency > 0) co_await DelayRealtime(world, latency);
    else co_await NextFrame(world);
    fn();
}

}  // namespace

double ConfigValue::DoubleValue() const {
    double v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    while (b < e && *b == ' ') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    // from_chars also accepts "inf" and "nan"; the finite test turns those into 0.
    return ec == std::errc() && std::isfinite(v) ? v : 0.0;
}

int64_t ConfigValue::LongValue() const {
    int64_t v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    while (b < e && *b == ' ') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec == std::errc()) return v;
    const double d = DoubleValue();
    // Casting a double beyond the 64-bit range is undefined, hence the limit just below 2^63.
    // "100000000000000000000" overflows the integer parse, reads as 1e20 here and gives 0.
    return std::abs(d) < 9.2e18 ? static_cast<int64_t>(d) : 0;
}

bool RemoteConfigScenario::FromJson(const nlohmann::json& j, const std::string& where, std::string& error) {
    using namespace scenario;
    if (!IsObject(j, where, error) ||
        !OnlyKnownKeys(j, {"outcome", "failureReason", "taskState", "latency", "throttleSeconds", "answers", "values"},
                       where, error))
        return false;
    // All fields are read into a copy that replaces this scenario only at the end, so an error
    // halfway changes nothing. Fields not named keep their present settings, and "values" adds to
    // or overwrites the keys already held.
    RemoteConfigScenario next = *this;
    if (!ReadEnum(j, "outcome", kStatus, next.outcome, where, error) ||
        !ReadEnum(j, "failureReason", kReason, next.failureReason, where, error) ||
        !ReadEnum(j, "taskState", kTask, next.taskState, where, error) ||
        !Number(j, "latency", 0, 600, next.latency, where, error) ||
        !Number(j, "throttleSeconds", 0, 1e7, next.throttleSeconds, where, error) ||
        !Bool(j, "answers", next.answers, where, error))
        return false;
    if (j.contains("values")) {
        const auto& v = j["values"];
        if (!v.is_object()) {
            error = where + ".values: expected an object of key: value";
            return false;
        }
        for (auto& [key, value] : v.items()) {
            if (value.is_string()) next.values[key] = value.get<std::string>();
            else if (value.is_number_integer()) next.values[key] = std::to_string(value.get<long long>());
            else if (value.is_number()) next.values[key] = Text(value.get<double>());
            else {
                error = where + ".values." + key + ": expected a number or a string";
                return false;
            }
        }
    }
    *this = next;
    return true;
}

void RemoteConfigService::SetDefaults(const std::map<std::string, ConfigDefault>& defaults) {
    // The new set replaces the old one; defaults missing from it are gone.
    _defaults.clear();
    for (auto& [k, v] : defaults) _defaults[k] = Text(v);
}

// The cache age is not used: every call counts as a fetch. The latency is read now, but the
// outcome and values are read when the answer comes, so scenario changes made in between take
// effect.
void RemoteConfigService::FetchAsync(std::chrono::seconds, std::function<void(FetchTaskState)> done) {
    ++_fetches;
    // done is never called and the record stays as it was.
    if (!scenario.answers) return;
    Answer(_world, scenario.latency, [this, done = std::move(done)] {
        auto* device = _world.system<Device>();
        const auto now = device ? device->UtcNow() : std::chrono::system_clock::now();
        _info.lastFetchStatus = scenario.outcome;
        if (scenario.outcome == LastFetchStatus::Success) {
            _fetched = scenario.values;
            _info.fetchTime = now;
        } else if (scenario.outcome == LastFetchStatus::Failure) {
            // A failure leaves _fetched and fetchTime from the last success untouched, so
            // Activate() can still use those values.
            _info.lastFetchFailureReason = scenario.failureReason;
            if (scenario.failureReason == FetchFailureReason::Throttled)
                _info.throttledEndTime =
                    now + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                              std::chrono::duration<double>(scenario.throttleSeconds));
        }
        // Runs last, so the callback can call Activate() or Info() and see this fetch. The task
        // state is set separately from the outcome and need not agree with it.
        if (done) done(scenario.taskState);
    }).Forget(_world);
}

// Replaces the whole active set, so a key the latest fetch no longer holds falls back to its
// default. A second call without a new fetch returns false.
bool RemoteConfigService::Activate() {
    if (_active == _fetched) return false;
    _active = _fetched;
    return true;
}

ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
    if (auto it = _active.find(key); it != _active.end()) return ConfigValue{it->second, true};
    if (auto it = _defaults.find(key); it != _defaults.end()) return ConfigValue{it->second, true};
    return ConfigValue{};
}

}  // namespace engine
