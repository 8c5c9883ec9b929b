#include "services/AnalyticsController.h"

#include "platform/log.h"

void AnalyticsController::LogEvent(const std::string& name) {
    if (!analyticsIsReady) return;
    engine::Log::Info("AnalyticsController.LogEvent: " + name);
}
