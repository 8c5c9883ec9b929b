/*
 * Simulates a store review flow by answering each request or launch with an operation that a
 * coroutine completes later. ReviewClient forwards to the world's ReviewService if there is one;
 * otherwise it starts the same coroutine itself with ServiceUnavailable. The service reads the
 * error and latency from its scenario at the call, so changing the scenario leaves pending
 * operations as they were. Launch accepts only ids that Request has already numbered, so a request
 * has to come first.
 */
#include "platform/review.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/ads/scenario_fields.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/tasks.h"

namespace engine {

namespace {

// Indexed by the enum's value in both directions, so the order must match ReviewErrorCode exactly.
constexpr std::string_view kNames[] = {"NoError", "ServiceUnavailable", "PlayStoreNotFound", "NetworkError",
                                       "InvalidRequest", "ErrorUnknown"};

std::optional<ReviewErrorCode> FromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == name) return static_cast<ReviewErrorCode>(i);
    return std::nullopt;
}

// Completes op after the latency (at least one frame: never inside the asking call).
Task Finish(World& world, ReviewOperationPtr op, ReviewErrorCode error, std::optional<ReviewInfo> result,
            double latency) {
    if (latency > 0) co_await DelayRealtime(world, latency);
    else co_await NextFrame(world);
    op->error = error;
    // Request passes its info whatever the outcome; a failure drops it here.
    op->result = error == ReviewErrorCode::NoError ? result : std::nullopt;
    op->isDone = true;
}

}  // namespace

std::string_view ToString(ReviewErrorCode code) {
    const auto i = static_cast<size_t>(code);
    return i < std::size(kNames) ? kNames[i] : "ErrorUnknown";
}

bool ReviewScenario::FromJson(const nlohmann::json& j, const std::string& where, std::string& error) {
    if (!j.is_object()) {
        error = where + ": not a JSON object";
        return false;
    }
    if (!scenario::OnlyKnownKeys(j, {"requestError", "launchError", "requestLatency", "launchLatency"}, where, error))
        return false;
    // Edits go to a copy of the present values: absent keys keep theirs, and a bad later field
    // leaves the scenario untouched.
    ReviewScenario next = *this;
    for (auto [key, target] : {std::pair{"requestError", &next.requestError}, std::pair{"launchError", &next.launchError}})
        if (j.contains(key)) {
            auto code = j[key].is_string() ? FromName(j[key].get<std::string>()) : std::nullopt;
            if (!code) {
                error = where + ": " + key + ": expected an error code name";
                return false;
            }
            *target = *code;
        }
    for (auto [key, target] :
         {std::pair{"requestLatency", &next.requestLatency}, std::pair{"launchLatency", &next.launchLatency}})
        if (j.contains(key)) {
            // The type test comes first because reading a string as a number throws. Both 0 and 60
            // pass.
            if (!j[key].is_number() || j[key].get<double>() < 0 || j[key].get<double>() > 60) {
                error = where + ": " + key + ": expected seconds from 0 to 60";
                return false;
            }
            *target = j[key].get<double>();
        }
    *this = next;
    return true;
}

bool ReviewScenario::LoadFile(const std::filesystem::path& file, std::string& error) {
    nlohmann::json j;
    if (!jsontext::ParseFile(file, j, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return FromJson(j, file.string(), error);
}

ReviewOperationPtr ReviewService::Complete(ReviewErrorCode error, std::optional<ReviewInfo> result, double latency) {
    auto op = std::make_shared<ReviewOperation>();
    // The task holds its own share of op, so the caller may drop its pointer before completion.
    Finish(_world, op, error, result, latency).Forget(_world);
    return op;
}

ReviewOperationPtr ReviewService::Request() {
    ++_requests;
    return Complete(scenario.requestError, ReviewInfo{_nextInfo++}, scenario.requestLatency);
}

ReviewOperationPtr ReviewService::Launch(const std::optional<ReviewInfo>& info) {
    ++_launches;
    // After two requests _nextInfo is 3, so id 3 is refused, as is the id launched last. Refusals
    // still count in launches() and, with latency 0, finish on the next frame.
    if (!info || info->id == 0 || info->id >= _nextInfo || info->id == _lastLaunched)
        return Complete(ReviewErrorCode::InvalidRequest, std::nullopt, 0);
    // Recorded before the outcome is known, so a launch that ends in launchError uses up its info
    // too.
    _lastLaunched = info->id;
    return Complete(scenario.launchError, std::nullopt, scenario.launchLatency);
}

ReviewOperationPtr ReviewClient::RequestReviewFlow() {
    if (auto* service = _world->system<ReviewService>()) return service->Request();
    auto op = std::make_shared<ReviewOperation>();
    Finish(*_world, op, ReviewErrorCode::ServiceUnavailable, std::nullopt, 0).Forget(*_world);
    return op;
}

ReviewOperationPtr ReviewClient::LaunchReviewFlow(const std::optional<ReviewInfo>& info) {
    if (auto* service = _world->system<ReviewService>()) return service->Launch(info);
    auto op = std::make_shared<ReviewOperation>();
    Finish(*_world, op, ReviewErrorCode::ServiceUnavailable, std::nullopt, 0).Forget(*_world);
    return op;
}

}  // namespace engine
