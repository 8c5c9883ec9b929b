/*
 * Reads an optional scenario file into four scenario objects, then adds the four services to the
 * world and gives each its scenario. All the reading comes before the first AddSystem, so an early
 * return on an error leaves the world as it was.
 */
#include "app/Services.h"

#include <nlohmann/json.hpp>

#include "platform/json_text.h"

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/remote_config.h"
#include "platform/review.h"
#include "platform/world.h"

bool InstallServices(engine::World& world, const std::string& scenarioFile, bool drawCards, std::string& error) {
    engine::AdScenario ads;
    engine::AnalyticsScenario analytics;
    engine::RemoteConfigScenario remote;
    engine::ReviewScenario review;
    // An empty file name skips the reading only; the services are still installed, with default
    // scenarios.
    if (!scenarioFile.empty()) {
        nlohmann::json j;
        std::string parseError;
        if (!engine::jsontext::ParseFile(scenarioFile, j, parseError)) {
            error = scenarioFile + ": " + parseError;
            return false;
        }
        if (!j.is_object()) {
            error = scenarioFile + ": not a JSON object";
            return false;
        }
        // A misspelt section such as "remoteconfig" is refused here, as it would otherwise go
        // unnoticed and leave the defaults in force.
        for (auto& [key, value] : j.items())
            if (key != "ads" && key != "analytics" && key != "remoteConfig" && key != "review") {
                error = scenarioFile + ": " + key + ": unknown section (ads, analytics, remoteConfig, review)";
                return false;
            }
        // The contains test comes first because j is not const: operator[] would add a null entry
        // for an absent section, and FromJson would be handed that.
        if (j.contains("ads") && !ads.FromJson(j["ads"], scenarioFile + ": ads", error)) return false;
        if (j.contains("analytics") && !analytics.FromJson(j["analytics"], scenarioFile + ": analytics", error))
            return false;
        if (j.contains("remoteConfig") && !remote.FromJson(j["remoteConfig"], scenarioFile + ": remoteConfig", error))
            return false;
        if (j.contains("review") && !review.FromJson(j["review"], scenarioFile + ": review", error)) return false;
    }
    world.AddSystem<engine::AdService>(world, drawCards)->scenario = ads;
    world.AddSystem<engine::AnalyticsService>(world)->scenario = analytics;
    world.AddSystem<engine::RemoteConfigService>(world)->scenario = remote;
    world.AddSystem<engine::ReviewService>(world)->scenario = review;
    return true;
}
