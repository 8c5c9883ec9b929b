// The remote-configuration service: defaults, a fetch with a cache age, activation, values by
// key as double, string or 64-bit integer, and the record of the last fetch. There is no server
// offline, so the service is a stand-in: a scenario decides the fetch's outcome, latency and
// the values the server holds; by default the fetch succeeds and the server holds nothing, so
// the registered defaults stay in force.
//
// Rules callers rely on:
// - SetDefaults and Activate take effect at once (the completion a real service reports later
//   is not modelled): a value read right after them sees them.
// - FetchAsync answers on the main thread in the task step of a later frame, after the scenario's
//   latency in real time, with the finished task's state; the record of the last fetch is
//   updated just before the answer.
// - A value is the activated fetched one, else the default, else empty (0, "", 0). A string that
//   does not read as a number gives 0 as a number.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>

#include "platform/world.h"

namespace engine {

// A default or a server value: a number, a whole number or a text.
using ConfigDefault = std::variant<double, int64_t, std::string>;

struct ConfigValue {
    std::string text;  // every value is kept as text, as a server sends it
    bool present = false;
    double DoubleValue() const;
    int64_t LongValue() const;
    const std::string& StringValue() const { return text; }
};

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
enum class FetchTaskState { Completed, Faulted, Canceled };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point throttledEndTime{};
    std::chrono::system_clock::time_point fetchTime{};
};

struct RemoteConfigScenario {
    LastFetchStatus outcome = LastFetchStatus::Success;
    FetchFailureReason failureReason = FetchFailureReason::Error;
    FetchTaskState taskState = FetchTaskState::Completed;
    double latency = 0.5;          // seconds of real time
    double throttleSeconds = 3600;  // a throttled fetch: how long the throttling lasts
    bool answers = true;            // false: the fetch never ends
    std::map<std::string, std::string> values;  // what the server holds, as text
    // Reads the "remoteConfig" section ({"outcome": "Success", "values": {"minLevelShowAd": 3}});
    // false with where and the field named in error, leaving the scenario as it was.
    bool FromJson(const nlohmann::json& j, const std::string& where, std::string& error);
};

class RemoteConfigService final : public System {
public:
    explicit RemoteConfigService(World& world) : _world(world) {}
    RemoteConfigScenario scenario;

    void SetDefaults(const std::map<std::string, ConfigDefault>& defaults);
    void FetchAsync(std::chrono::seconds cacheAge, std::function<void(FetchTaskState)> done);
    // Makes the last successful fetch's values the ones read; true when something changed.
    bool Activate();
    ConfigValue GetValue(const std::string& key) const;
    const ConfigInfo& Info() const { return _info; }

    int fetches() const { return _fetches; }
    const std::map<std::string, std::string>& defaults() const { return _defaults; }

private:
    World& _world;
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string> _fetched;
    std::map<std::string, std::string> _active;
    ConfigInfo _info;
    int _fetches = 0;
};

}  // namespace engine
