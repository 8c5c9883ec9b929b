// Designer curves: clamped evaluation, fixed and smooth tangents, keys added in any order.
#include <gtest/gtest.h>

#include "platform/curve.h"

using namespace engine;

TEST(Curve, EvaluatesBetweenKeysAndClampsOutside) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    struct Case {
        const AnimationCurve* c;
        float t, v;
    } cases[] = {
        {&line, -1, 0}, {&line, 0, 0}, {&line, 0.5f, 1}, {&line, 1.5f, 3}, {&line, 2, 4}, {&line, 9, 4},
        {&ease, 0.5f, 0.5f}, {&ease, 0.25f, 0.15625f}, {&ease, 2, 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.c->Evaluate(c.t), c.v, 1e-5f) << "t=" << c.t;
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    AnimationCurve one;
    one.AddKey(0.4f, 7);
    EXPECT_EQ(one.Evaluate(-5), 7.0f);
    EXPECT_EQ(one.Evaluate(5), 7.0f);
}

TEST(Curve, SmoothKeysPassThroughTheirValuesWithNeighbourSlopes) {
    AnimationCurve c;
    // Out of order on purpose: keys are kept sorted.
    c.AddKey(1, 1);
    c.AddKey(0, 0);
    c.AddKey(0.5f, 0.8f);
    ASSERT_EQ(c.length(), 3u);
    EXPECT_EQ(c.keys()[1].time, 0.5f);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.8f, 1e-6f);
    EXPECT_NEAR(c.inTangentOf(1), 1.0f, 1e-6f);  // (1 - 0) / (1 - 0)
    EXPECT_EQ(c.outTangentOf(0), 0.0f);          // ends lie flat
    // A key at an existing time replaces it.
    EXPECT_EQ(c.AddKey(0.5f, 0.2f), 1);
    EXPECT_EQ(c.length(), 3u);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.2f, 1e-6f);
}

TEST(Curve, DenseSamplesOfACurveReproduceIt) {
    // Sampling a curve into 101 smooth keys (as effects do with particle size curves) keeps it.
    AnimationCurve src = AnimationCurve::Linear(0, 0, 1, 0.5f);
    AnimationCurve copy;
    for (float t = 0; t <= 1; t += 0.01f) copy.AddKey(t, src.Evaluate(t));
    EXPECT_EQ(copy.length(), 101u);
    for (float t : {0.0f, 0.123f, 0.5f, 0.777f, 0.99f}) EXPECT_NEAR(copy.Evaluate(t), src.Evaluate(t), 2e-4f);
    EXPECT_NEAR(copy.Evaluate(1), 0.5f, 1e-3f);
}
