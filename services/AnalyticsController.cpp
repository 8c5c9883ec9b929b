/*
 * Holds analytics calls back until the service's dependency check has succeeded, then turns them
 * into named events or user settings. Awake starts the check, OnDependencyChecked raises
 * analyticsIsReady and runs the waiting handlers, and the senders test that flag first and the
 * service pointer second. Nothing is queued, so an event sent too early is lost.
 */
#include "services/AnalyticsController.h"

#include "platform/analytics.h"
#include "platform/log.h"

namespace {

using engine::AnalyticsParameter;

// Null when the world has no analytics service, so callers test the result even after the ready
// flag is set.
engine::AnalyticsService* Service(engine::World& world) { return world.system<engine::AnalyticsService>(); }

}  // namespace

void AnalyticsController::Awake() {
    RegisterInstance();
    auto* service = Service(world());
    if (!service) return;  // no answer will ever come: the controller stays not ready
    // The answer can arrive after this object is destroyed, so the callback holds a Ref and tests
    // it instead of capturing this.
    engine::Ref<AnalyticsController> self(this);
    service->CheckAndFixDependenciesAsync([self](engine::DependencyStatus status) {
        if (auto* c = self.get()) c->OnDependencyChecked(static_cast<int>(status));
    });
}

// The status travels as an int so that the header needs no analytics include; the cast back must
// match the one in Awake.
void AnalyticsController::OnDependencyChecked(int status) {
    const auto s = static_cast<engine::DependencyStatus>(status);
    if (s != engine::DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all analytics dependencies: " + std::string(engine::ToString(s)));
        return;
    }
    // Raised before the handlers run, otherwise events they send would be dropped by the ready
    // test.
    analyticsIsReady = true;
    // A handler may add handlers or destroy the controller: run the list as it stands.
    const auto handlers = OnAnalyticsReady;
    // Calling an empty std::function throws, so empty entries are skipped.
    for (auto& h : handlers)
        if (h) h();
}

void AnalyticsController::SetUserId(const std::string& userId) {
    if (!analyticsIsReady) return;
    if (auto* s = Service(world())) s->SetUserId(userId);
}

void AnalyticsController::SetUserProperty(const std::string& key, const std::string& value) {
    if (!analyticsIsReady) return;
    if (auto* s = Service(world())) s->SetUserProperty(key, value);
}

bool AnalyticsController::LogEvent(const std::string& name) {
    if (!analyticsIsReady) return false;
    auto* s = Service(world());
    if (!s) return false;
    s->LogEvent(name);
    return true;
}

// ad_network comes before ad_format here but after it in the event. Both are strings, so swapped
// arguments would compile and mislabel the revenue.
void AnalyticsController::LogEventAdsRevenue(const std::optional<std::string>& position, const std::string& ad_unit,
                                             const std::string& ad_network, const std::string& ad_format,
                                             double revenue, const std::string& currency) {
    if (!analyticsIsReady) return;
    auto* s = Service(world());
    if (!s) return;
    std::vector<AnalyticsParameter> p;
    if (position) p.push_back({"position", *position});
    p.push_back({"ad_unit", ad_unit});
    p.push_back({"ad_format", ad_format});
    p.push_back({"ad_network", ad_network});
    p.push_back({"currency", currency});
    // Stays a double, unlike the text parameters around it.
    p.push_back({"value", revenue});
    s->LogEvent("ad_paid", std::move(p));
}

void AnalyticsController::LogEventStageComplete(const std::string& name) {
    if (!analyticsIsReady) return;
    if (auto* s = Service(world())) s->LogEvent("stage_complete", {{"name", name}});
}

void AnalyticsController::LogEventLevelComplete(int level, float duration, bool start) {
    if (!analyticsIsReady) return;
    // The level goes out as text and the duration as a number: (3, 12.5f, false) sends level "3",
    // action "finish", duration 12.5. A start uses the same event name and differs only in action.
    if (auto* s = Service(world()))
        s->LogEvent("level_completed", {{"level", std::to_string(level)},
                                        {"action", std::string(start ? "start" : "finish")},
                                        {"duration", static_cast<double>(duration)}});
}

void AnalyticsController::LogEventInterstitialAd(const std::string& position) {
    if (!analyticsIsReady) return;
    if (auto* s = Service(world())) s->LogEvent("ad_impression_interstitial", {{"position", position}});
}

void AnalyticsController::LogEventRewardedAd(const std::string& position) {
    if (!analyticsIsReady) return;
    if (auto* s = Service(world())) s->LogEvent("ad_impression_rewarded", {{"position", position}});
}

void AnalyticsController::LogEventUnlock(const std::string& type, const std::string& id, const std::string& currency) {
    if (!analyticsIsReady) return;
    if (auto* s = Service(world())) s->LogEvent("unlock", {{"type", type}, {"id", id}, {"currency", currency}});
}

// The name becomes the event name itself, not a parameter.
void AnalyticsController::LogEventError(const std::string& name, const std::string& message) {
    if (!analyticsIsReady) return;
    if (auto* s = Service(world())) s->LogEvent(name, {{"message", message}});
}

void AnalyticsController::LogEventAdsImpression(const std::string& position, const std::string& ad_format,
                                                double revenue, const std::string& currency) {
    if (!analyticsIsReady) return;
    auto* s = Service(world());
    if (!s) return;
    s->LogEvent("ad_impr", {{"position", position}, {"ad_format", ad_format}, {"currency", currency}, {"value", revenue}});
    // std::to_string keeps six decimals, so a revenue of 0.00123456 is logged as 0.001235 while
    // the event carries the full value.
    engine::Log::Warning(position + "|" + ad_format + "|" + std::to_string(revenue));
}
