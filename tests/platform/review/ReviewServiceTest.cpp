// The store review stand-in: operations complete on the frame loop after their latency, never
// inside the call; the scenario decides the outcome; a launch needs the request's information,
// once; a world without the service answers ServiceUnavailable; bad scenario files are refused.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/review.h"
#include "platform/world.h"
#include "support/temp_dir.h"

namespace {

// Each check starts an operation through a ReviewClient, advances the World frame by frame until
// the operation is done, and only then reads its error and result. Client and service meet through
// the World, so the same client calls also cover a world that has no service. The scenario set on
// the service picks latencies and errors, and the last test reads such a scenario from JSON files
// without any world.
constexpr float kFrame = 1.0f / 60.0f;

// Returns 0 for an operation that is already done. The cap of 1000 frames keeps one that never
// completes from hanging the run; callers that ignore the count then fail on the error they check
// next.
int FramesUntilDone(engine::World& w, const engine::ReviewOperationPtr& op) {
    int n = 0;
    while (!op->isDone && n < 1000) {
        w.Frame(kFrame);
        ++n;
    }
    return n;
}

}  // namespace

TEST(ReviewService, RequestAndLaunchCompleteLaterWithTheScenariosOutcome) {
    engine::World w;
    auto* service = w.AddSystem<engine::ReviewService>(w);
    // Half a second at 1/60 s a frame is 30 frames; the tolerance of 2 below leaves room for
    // rounding in the summed frame times.
    service->scenario.requestLatency = 0.5;
    engine::ReviewClient client(w);
    auto request = client.RequestReviewFlow();
    EXPECT_FALSE(request->isDone) << "never inside the asking call";
    EXPECT_NEAR(FramesUntilDone(w, request), 30, 2);
    EXPECT_EQ(request->error, engine::ReviewErrorCode::NoError);
    ASSERT_TRUE(request->result.has_value());

    auto launch = client.LaunchReviewFlow(request->result);
    EXPECT_FALSE(launch->isDone);
    FramesUntilDone(w, launch);
    EXPECT_EQ(launch->error, engine::ReviewErrorCode::NoError);

    auto again = client.LaunchReviewFlow(request->result);
    FramesUntilDone(w, again);
    EXPECT_EQ(again->error, engine::ReviewErrorCode::InvalidRequest) << "information is used once";
    auto none = client.LaunchReviewFlow(std::nullopt);
    FramesUntilDone(w, none);
    EXPECT_EQ(none->error, engine::ReviewErrorCode::InvalidRequest);
}

TEST(ReviewService, AFailedRequestCarriesNoInformationAndNoServiceMeansUnavailable) {
    engine::World w;
    {
        engine::ReviewClient client(w);
        auto op = client.RequestReviewFlow();
        EXPECT_FALSE(op->isDone);
        // Even the answer that there is no service waits for the frame loop: exactly one frame,
        // with no latency on top.
        EXPECT_EQ(FramesUntilDone(w, op), 1);
        EXPECT_EQ(op->error, engine::ReviewErrorCode::ServiceUnavailable);
        EXPECT_EQ(engine::ToString(op->error), "ServiceUnavailable");
    }
    auto* service = w.AddSystem<engine::ReviewService>(w);
    service->scenario.requestError = engine::ReviewErrorCode::NetworkError;
    engine::ReviewClient client(w);
    auto op = client.RequestReviewFlow();
    FramesUntilDone(w, op);
    EXPECT_EQ(op->error, engine::ReviewErrorCode::NetworkError);
    EXPECT_FALSE(op->result.has_value());
}

TEST(ReviewService, AScenarioFileIsReadOrRefusedWithItsField) {
    testsupport::TempDir dir;
    struct Case {
        const char* text;
        bool ok;
        const char* field;
    };
    for (Case c : {Case{R"({"requestError": "NetworkError", "launchLatency": 0})", true, ""},
                   Case{R"({"launchError": "Nope"})", false, "launchError"},
                   Case{R"({"requestLatency": -1})", false, "requestLatency"},
                   Case{R"([1, 2])", false, "not a JSON object"}}) {
        SCOPED_TRACE(c.text);
        auto file = dir.path() / "review.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before LoadFile reads it. Every case overwrites the same path.
        std::ofstream(file) << c.text;
        // A new scenario for each case, so the NoError expected after a refusal is the default and
        // not left over from the accepted case.
        engine::ReviewScenario s;
        std::string error;
        EXPECT_EQ(s.LoadFile(file, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(s.requestError, engine::ReviewErrorCode::NetworkError);
            EXPECT_EQ(s.launchLatency, 0);
        } else {
            EXPECT_NE(error.find(c.field), std::string::npos) << error;
            EXPECT_NE(error.find("review.json"), std::string::npos) << error;
            EXPECT_EQ(s.requestError, engine::ReviewErrorCode::NoError) << "left as it was";
        }
    }
}
