// The game's gateway to the analytics service. For now there is no service: it never becomes
// ready, so every event is dropped, as the real one drops events until it is ready.
#pragma once

#include <string>

#include "core/SingletonComponent.h"

class AnalyticsController final : public SingletonComponent<AnalyticsController> {
    ENGINE_COMPONENT(AnalyticsController)
public:
    bool analyticsIsReady = false;

    bool IsReady() const { return analyticsIsReady; }
    // An event without parameters; dropped until the controller is ready.
    void LogEvent(const std::string& name);
};
