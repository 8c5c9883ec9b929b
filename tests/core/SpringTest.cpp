// The rope's damped spring: one semi-implicit Euler step per frame.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Spring.h"

using Utils::Spring;

TEST(Spring, OneStepMovesVelocityThenValue) {
    Spring s;
    s.SetTarget(0);
    s.SetValue(0);
    s.SetVelocity(1);
    s.SetStrength(100);
    s.SetDamper(5);
    // Velocity first: 1 + (100 * 0 - 5 * 1) * 0.02 = 0.9. The value then moves by the new
    // velocity, 0.9 * 0.02 = 0.018; using the old one would give 0.02.
    s.Update(0.02f);
    EXPECT_NEAR(s.velocity, 0.9f, 1e-6);
    EXPECT_NEAR(s.Value(), 0.018f, 1e-6);
}

TEST(Spring, PullIsStrengthTimesDistanceOnEitherSide) {
    struct Case {
        float value, target, expectedVelocity;
    };
    // Starting at rest, velocity is 100 * (target - value) * 0.1: 10 from below, -10 from above
    // and 0 on the target.
    for (Case c : {Case{0, 1, 10}, Case{2, 1, -10}, Case{1, 1, 0}}) {
        Spring s;
        s.SetStrength(100);
        s.SetValue(c.value);
        s.SetTarget(c.target);
        s.Update(0.1f);
        EXPECT_NEAR(s.velocity, c.expectedVelocity, 1e-5) << c.value << " -> " << c.target;
    }
}

TEST(Spring, NoDamperSwingsWithoutDecayAndNoStrengthOnlyDecays) {
    Spring undamped;
    undamped.SetStrength(100);
    undamped.SetVelocity(1);
    float peak = 0;
    bool crossedBelow = false;
    // 2000 steps of 0.001 s make 2 s. The angular frequency is sqrt(100) = 10, so a swing takes
    // about 0.63 s and roughly three fit in.
    for (int i = 0; i < 2000; ++i) {
        undamped.Update(0.001f);
        peak = std::max(peak, undamped.Value());
        crossedBelow = crossedBelow || undamped.Value() < -0.05f;
    }
    EXPECT_TRUE(crossedBelow) << "swings around the target";
    EXPECT_GT(peak, 0.09f) << "amplitude 1/sqrt(100) kept";

    Spring loose;
    loose.SetDamper(5);
    loose.SetVelocity(1);
    // No strength is set, so damping alone acts: 1 - 5 * 1 * 0.02 = 0.9.
    loose.Update(0.02f);
    EXPECT_NEAR(loose.velocity, 0.9f, 1e-6);
}

TEST(Spring, ZeroStepChangesNothingAndResetKeepsTheSettings) {
    Spring s;
    s.SetStrength(50);
    s.SetDamper(3);
    s.SetTarget(2);
    s.SetValue(1);
    s.SetVelocity(4);
    // The spring is under load here, 50 * 1 - 3 * 4 = 38, so it stays put only because the step is
    // zero.
    s.Update(0);
    EXPECT_FLOAT_EQ(s.Value(), 1);
    EXPECT_FLOAT_EQ(s.velocity, 4);
    // The target survives, so a reset spring is pulled from 0 towards 2 again at its next update.
    s.Reset();
    EXPECT_FLOAT_EQ(s.Value(), 0);
    EXPECT_FLOAT_EQ(s.velocity, 0);
    EXPECT_FLOAT_EQ(s.target, 2);
    EXPECT_FLOAT_EQ(s.strength, 50);
    EXPECT_FLOAT_EQ(s.damper, 3);
}
