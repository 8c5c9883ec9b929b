// The game's one gateway to the analytics service. It asks the service's dependency check at
// creation and stays silent until the check says the service is available: every call before
// that (and for good after a failed check) is dropped without a message.
//
// Rules callers rely on:
// - OnAnalyticsReady handlers run once, in the order they were added, when the check succeeds;
//   a handler added after that never runs (test IsReady first and call it yourself).
// - A duplicate controller destroys its own object; its own check's answer reaches nobody.
// - Without an analytics service on the world the controller never becomes ready.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"

class AnalyticsController final : public SingletonComponent<AnalyticsController> {
    ENGINE_COMPONENT(AnalyticsController)
public:
    bool analyticsIsReady = false;
    std::vector<std::function<void()>> OnAnalyticsReady;

    void Awake() override;

    bool IsReady() const { return analyticsIsReady; }
    void SetUserId(const std::string& userId);
    void SetUserProperty(const std::string& key, const std::string& value);
    // An event without parameters; true if it was sent.
    bool LogEvent(const std::string& name);
    // "ad_paid": position (left out when unset), ad_unit, ad_format, ad_network, currency, value.
    void LogEventAdsRevenue(const std::optional<std::string>& position, const std::string& ad_unit,
                            const std::string& ad_network, const std::string& ad_format, double revenue,
                            const std::string& currency);
    void LogEventStageComplete(const std::string& name);
    void LogEventLevelComplete(int level, float duration, bool start);
    void LogEventInterstitialAd(const std::string& position);
    void LogEventRewardedAd(const std::string& position);
    void LogEventUnlock(const std::string& type, const std::string& id, const std::string& currency);
    void LogEventError(const std::string& name, const std::string& message);
    void LogEventAdsImpression(const std::string& position, const std::string& ad_format, double revenue,
                               const std::string& currency);

private:
    void OnDependencyChecked(int status);
};
