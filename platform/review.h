// The store review service: a client that asks the store for an in-app review flow and then
// launches it. There is no store offline, so the service is a stand-in driven by a scenario
// (the outcome and latency of each step), set by tests or by a JSON file.
//
// Rules callers rely on:
// - RequestReviewFlow and LaunchReviewFlow return an operation at once; it completes later on
//   the frame loop (never inside the call that asked), after the scenario's latency in real
//   time, with an error code and, for a successful request, the review information.
// - ReviewErrorCode::NoError is the one success value; ToString names every code.
// - A launch with missing or already used information completes with InvalidRequest.
// - Without a ReviewService on the world every operation completes at the next frame with
//   ServiceUnavailable (it never hangs).
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene.h"
#include "platform/world.h"

namespace engine {

enum class ReviewErrorCode { NoError, ServiceUnavailable, PlayStoreNotFound, NetworkError, InvalidRequest,
                             ErrorUnknown };

std::string_view ToString(ReviewErrorCode code);

// What a successful request hands to the launch; used once.
struct ReviewInfo {
    uint64_t id = 0;
};

// One asynchronous step; hold it (shared) while waiting.
struct ReviewOperation {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> result;  // a successful request only
};
using ReviewOperationPtr = std::shared_ptr<ReviewOperation>;

// The outcomes the stand-in gives; the defaults make a normal session.
struct ReviewScenario {
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    ReviewErrorCode launchError = ReviewErrorCode::NoError;
    double requestLatency = 0.3;  // seconds of real time
    double launchLatency = 1.0;

    // Reads {"requestError": "NoError", "launchError": ..., "requestLatency": s, "launchLatency": s}
    // (a "review" section of a services scenario); false with where and the field named in error,
    // leaving the scenario as it was.
    bool FromJson(const nlohmann::json& j, const std::string& where, std::string& error);
    // The same from a file of its own.
    bool LoadFile(const std::filesystem::path& file, std::string& error);
};

class ReviewService final : public System {
public:
    explicit ReviewService(World& world) : _world(world) {}
    ReviewScenario scenario;
    int requests() const { return _requests; }
    int launches() const { return _launches; }

    ReviewOperationPtr Request();
    ReviewOperationPtr Launch(const std::optional<ReviewInfo>& info);

private:
    ReviewOperationPtr Complete(ReviewErrorCode error, std::optional<ReviewInfo> result, double latency);
    World& _world;
    int _requests = 0;
    int _launches = 0;
    uint64_t _nextInfo = 1;
    uint64_t _lastLaunched = 0;
};

// What a panel keeps: a client of the world's review service.
class ReviewClient {
public:
    explicit ReviewClient(World& world) : _world(&world) {}
    ReviewOperationPtr RequestReviewFlow();
    ReviewOperationPtr LaunchReviewFlow(const std::optional<ReviewInfo>& info);

private:
    World* _world;
};

}  // namespace engine
