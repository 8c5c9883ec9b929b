// The sizes the overlay rasterises text at: exact for a text at rest, a few cached sizes while
// its size is animated, exact again once it has come to rest.
#include <gtest/gtest.h>

#include <set>

#include "platform/render/text_sizes.h"

using namespace engine;

namespace {

// Shows `key` once a frame at each size in turn, from `frame` on; the sizes rasterised.
std::set<int> Play(TextSizes& sizes, int64_t& frame, const std::string& key, const std::vector<int>& pxs) {
    std::set<int> made;
    for (int px : pxs) {
        sizes.Begin(++frame);
        made.insert(sizes.Choose(key, px).px);
    }
    return made;
}

}  // namespace

TEST(TextSizes, AnimatedTextUsesAFewCachedSizesAndRestsAtItsOwn) {
    TextSizes sizes;
    int64_t frame = 0;
    // A banner that shrinks from 118 px to 42 px over 40 frames, then stays.
    std::vector<int> pop;
    for (int i = 0; i <= 40; ++i) pop.push_back(118 - (118 - 42) * i / 40);
    const std::set<int> made = Play(sizes, frame, "banner", pop);
    // One texture per pixel size would be 40; two exact sizes before it counts as animated.
    EXPECT_LE(made.size(), 9u);
    // The first two sizes are drawn as they are (it is not yet known to be animated).
    for (int px : made) EXPECT_TRUE(px == pop[0] || px == pop[1] || px == TextSizes::Cached(px)) << px;
    // At rest, a moment later it is drawn at exactly its size, and stays so.
    const std::set<int> rest = Play(sizes, frame, "banner", std::vector<int>(20, 42));
    TextSizes::Choice last = sizes.Choose("banner", 42);
    EXPECT_EQ(last.px, 42);
    EXPECT_FALSE(last.animated);
    EXPECT_TRUE(rest.count(42));
}

TEST(TextSizes, StillTextAndOneCopyAtAnotherSizeKeepTheirExactSizes) {
    TextSizes sizes;
    for (int64_t f = 1; f <= 30; ++f) {
        sizes.Begin(f);
        // A label, its shadow at the same size, and the same word elsewhere at another size.
        for (int px : {23, 23, 36}) {
            const TextSizes::Choice c = sizes.Choose("100", px);
            EXPECT_EQ(c.px, px);
            EXPECT_FALSE(c.animated);
        }
        // Another text does not disturb it.
        EXPECT_EQ(sizes.Choose("other", 17 + static_cast<int>(f % 2)).px, 17 + static_cast<int>(f % 2));
    }
}

TEST(TextSizes, CachedSizesAreFewAndNearTheAskedSize) {
    std::set<int> cached;
    for (int px = 1; px <= 200; ++px) {
        const int c = TextSizes::Cached(px);
        cached.insert(c);
        if (px <= 8) {
            EXPECT_EQ(c, px);
        }
        EXPECT_NEAR(static_cast<double>(c) / px, 1.0, 0.15) << px;
        EXPECT_EQ(TextSizes::Cached(c), c) << "a cached size is its own";
    }
    EXPECT_LE(cached.size(), 8u + 14u);
}
