/*
 * Keeps the events and user properties it is sent, in order, and answers the dependency check from
 * a scenario. FromJson sets that scenario, and CheckAndFixDependenciesAsync hands its status and
 * latency to the Answer task, which calls back later. One table of names serves both reading a
 * status and printing it.
 */
#include "platform/analytics.h"

#include "platform/ads/scenario_fields.h"
#include "platform/tasks.h"

namespace engine {

namespace {

// Entry i names enum value i. ToString and FromJson both convert by index, so a new status must
// take the same place in the enum and here.
constexpr std::string_view kStatusNames[] = {"Available", "UnavailableDisabled", "UnavailableInvalid",
                                             "UnavailableMissing", "UnavailablePermission",
                                             "UnavailableUpdateRequired", "UnavailableUpdating",
                                             "UnavailableOther"};

Task Answer(World& world, double latency, std::function<void(DependencyStatus)> answer, DependencyStatus status) {
    if (latency > 0) co_await DelayRealtime(world, latency);
    else co_await NextFrame(world);
    if (answer) answer(status);
}

}  // namespace

std::string_view ToString(DependencyStatus status) {
    const auto i = static_cast<size_t>(status);
    return i < std::size(kStatusNames) ? kStatusNames[i] : "UnavailableOther";
}

bool AnalyticsScenario::FromJson(const nlohmann::json& j, const std::string& where, std::string& error) {
    using namespace scenario;
    if (!IsObject(j, where, error) || !OnlyKnownKeys(j, {"status", "latency"}, where, error)) return false;
    AnalyticsScenario next = *this;
    // Starts from the current status, so a section without one still passes the name search below.
    std::string statusName(ToString(next.status));
    if (!String(j, "status", statusName, where, error) || !Number(j, "latency", 0, 600, next.latency, where, error))
        return false;
    bool known = false;
    for (size_t i = 0; i < std::size(kStatusNames); ++i)
        if (kStatusNames[i] == statusName) {
            next.status = static_cast<DependencyStatus>(i);
            known = true;
        }
    if (!known) {
        std::string names;
        for (std::string_view n : kStatusNames) names += (names.empty() ? "" : ", ") + std::string(n);
        error = where + ".status: expected one of " + names;
        return false;
    }
    *this = next;
    return true;
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer) {
    ++_checks;
    // Status and latency are taken now; changing the scenario afterwards does not alter an answer
    // on its way.
    Answer(_world, scenario.latency, std::move(answer), scenario.status).Forget(_world);
}

void AnalyticsService::SetUserProperty(const std::string& key, const std::string& value) {
    // Appended, not replaced: setting one key twice leaves two entries.
    _properties.emplace_back(key, value);
}

void AnalyticsService::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
    _events.push_back(AnalyticsEvent{std::move(name), std::move(parameters)});
}

int AnalyticsService::count(std::string_view name) const {
    int n = 0;
    for (auto& e : _events) n += e.name == name;
    return n;
}

}  // namespace engine
