// The analytics service: an asynchronous dependency check, the user id, user properties and
// events with string and double parameters. There is no analytics backend offline, so the
// service is a stand-in that records what it was sent (tests read it) and whose dependency
// check answer comes from a scenario; the default answer is Available.
//
// Rules callers rely on:
// - CheckAndFixDependenciesAsync answers on the main thread, in the task step of a later frame
//   (never inside the call), after the scenario's latency in real time.
// - Events, the user id and properties are recorded in the order they were sent, whatever the
//   check answered: dropping them before readiness is the caller's business.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/world.h"

namespace engine {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                              UnavailablePermission, UnavailableUpdateRequired, UnavailableUpdating,
                              UnavailableOther };
std::string_view ToString(DependencyStatus status);

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

struct AnalyticsScenario {
    DependencyStatus status = DependencyStatus::Available;
    double latency = 0.2;  // seconds of real time
    // Reads the "analytics" section ({"status": "Available", "latency": 0.2}); false with where
    // and the field named in error, leaving the scenario as it was.
    bool FromJson(const nlohmann::json& j, const std::string& where, std::string& error);
};

class AnalyticsService final : public System {
public:
    explicit AnalyticsService(World& world) : _world(world) {}
    AnalyticsScenario scenario;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer);
    void SetUserId(std::string id) { _userId = std::move(id); }
    void SetUserProperty(const std::string& key, const std::string& value);
    void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters = {});

    const std::string& userId() const { return _userId; }
    const std::vector<AnalyticsEvent>& events() const { return _events; }
    const std::vector<std::pair<std::string, std::string>>& userProperties() const { return _properties; }
    int checks() const { return _checks; }
    // How many recorded events bear this name.
    int count(std::string_view name) const;

private:
    World& _world;
    std::string _userId;
    std::vector<AnalyticsEvent> _events;
    std::vector<std::pair<std::string, std::string>> _properties;
    int _checks = 0;
};

}  // namespace engine
