// The random source: one seed, one sequence; ranges hold their ends.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/device.h"
#include "platform/random.h"

using namespace engine;

namespace {

// Interleaves the int, float and unit draws, 600 values in a fixed order, so two sources match
// only if each kind of call advances them alike. Widening int and float to double is exact, so the
// vectors can be compared with ==.
std::vector<double> mixedDraws(Random& r) {
    std::vector<double> out;
    for (int i = 0; i < 200; ++i) {
        out.push_back(r.Range(0, 10));
        out.push_back(r.Range(-2.5f, 2.5f));
        out.push_back(r.Value01());
    }
    return out;
}

}  // namespace

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random a(1234), b(1234), c(1235);
    EXPECT_EQ(mixedDraws(a), mixedDraws(b));
    EXPECT_NE(mixedDraws(a), mixedDraws(c));
    // By now a has drawn 1200 values and b 600, so the match below needs Seed to reset the whole
    // state, not just the stored number.
    a.Seed(99);
    b.Seed(99);
    EXPECT_EQ(a.seed(), 99u);
    EXPECT_EQ(mixedDraws(a), mixedDraws(b));
    // Pinned values: a seeded run replays the same on every build and machine.
    Random p(42);
    std::vector<int> first;
    for (int i = 0; i < 6; ++i) first.push_back(p.Range(0, 100));
    EXPECT_EQ(first, (std::vector<int>{42, 67, 76, 14, 26, 35}));
}

TEST(Random, TheDeviceSourceIsSeededFromTheRunsSeed) {
    Device a("/nonexistent-data", 7u), b("/nonexistent-data", 7u);
    EXPECT_EQ(a.random().seed(), 7u);
    EXPECT_EQ(mixedDraws(a.random()), mixedDraws(b.random()));
}

TEST(Random, IntRangesExcludeTheirTopAndReachEveryValue) {
    struct Case {
        int min, max;
    };
    // Covers a range across zero, one with a single value and both limits of int. The widest holds
    // 7 values, so 2000 draws are ample to meet each one.
    for (Case c : {Case{0, 7}, Case{-3, 3}, Case{5, 6}, Case{INT_MIN, INT_MIN + 3}, Case{INT_MAX - 3, INT_MAX}}) {
        Random r(5);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // The top is excluded, so the count is max - min: -3..3 gives 6 values, -3 to 2.
        EXPECT_EQ(static_cast<long>(seen.size()), static_cast<long>(c.max) - c.min) << c.min << ".." << c.max;
    }
    Random r(5);
    for (int i = 0; i < 2000; ++i) {
        // The width of this range, 2^32 - 1, does not fit in an int. Only the top is checked,
        // since no int lies below INT_MIN.
        int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
    EXPECT_EQ(r.Range(5, 5), 5);   // empty range: the minimum
    EXPECT_EQ(r.Range(5, -3), 5);
}

TEST(Random, FloatRangesIncludeBothEnds) {
    Random r(11);
    // Start at the opposite ends so that the first draws replace them.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        float v = r.Value01();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float f = r.Range(-1.0f, 3.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 3.0f);
        float g = r.Range(3.0f, -1.0f);  // reversed: still between the two
        ASSERT_GE(g, -1.0f);
        ASSERT_LE(g, 3.0f);
    }
    // The draws must come close to both ends; hitting 0 or 1 exactly is allowed but not required.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}
