// The shipped rate-us screen: stars light up to the tapped one and swap the close control for
// the rate control; 1 to 3 stars only record the rating; 4 or 5 run the store review, and only a
// completed launch marks the game rated; app-open ads are blocked for 5 s of game time.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "platform/log.h"
#include "ui/panels/RateUsPanel.h"

using namespace panels_test;

namespace {

// Shows the shipped panel, rates through its controls or its methods, and reads the outcome from
// the live game data, the saved copy and the review service's launch count. A high rating passes
// through two steps, a request and then a launch, and each case sets the error that either step
// returns. The last test makes the launch last longer than the ad block, so the two endings can be
// told apart.
struct ReviewCase {
    const char* name;
    int stars;
    engine::ReviewErrorCode requestError;
    engine::ReviewErrorCode launchError;
    bool rated;
    int launches;
};

// Keeps the order of starButtons, so index 0 is star 1 and a rating of 3 reads as three true
// values followed by two false ones.
std::vector<bool> Lit(const Panels::RateUsPanel& p) {
    std::vector<bool> out;
    for (auto& s : p.starButtons) out.push_back(s->enable);
    return out;
}

}  // namespace

TEST(RateUsPanel, TappingAStarLightsUpToItAndSwapsCloseForRate) {
    ScreensWorld sw;
    engine::Object* root = sw.PlaceHidden("UI/RateUsPanel");
    auto* rate = root->GetComponent<Panels::RateUsPanel>();
    rate->Show();
    sw.Frames(1);
    EXPECT_TRUE(rate->closeButton->object().activeSelf());
    EXPECT_FALSE(rate->rateButton->object().activeSelf());

    ASSERT_TRUE(engine::ClickByPath(sw.w, root->path() + "/Card/Stars/Star3"));
    EXPECT_EQ(Lit(*rate), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_FALSE(rate->closeButton->object().activeSelf());
    EXPECT_TRUE(rate->rateButton->object().activeSelf());
    // A lower star must also put out those above it: from three lit back to one.
    ASSERT_TRUE(engine::ClickByPath(sw.w, root->path() + "/Card/Stars/Star1"));
    EXPECT_EQ(Lit(*rate), (std::vector<bool>{true, false, false, false, false}));

    // A later showing keeps the stars and brings back the close control.
    rate->Hide();
    rate->Show();
    EXPECT_EQ(rate->stars(), 1);
    EXPECT_TRUE(rate->closeButton->object().activeSelf());
    EXPECT_FALSE(rate->rateButton->object().activeSelf());
}

TEST(RateUsPanel, OnlyALowRatingOrACompletedReviewMarksTheGameRated) {
    using E = engine::ReviewErrorCode;
    // Two stars rate the game without a launch. A failed request stops before the launch, so the
    // count stays 0, while a failed launch has been started and counts 1; neither marks the game
    // rated.
    for (ReviewCase c : {ReviewCase{"two stars", 2, E::NoError, E::NoError, true, 0},
                         ReviewCase{"five stars", 5, E::NoError, E::NoError, true, 1},
                         ReviewCase{"four stars, request fails", 4, E::NetworkError, E::NoError, false, 0},
                         ReviewCase{"five stars, launch fails", 5, E::NoError, E::PlayStoreNotFound, false, 1}}) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so Rated and the launch count start afresh.
        ScreensWorld sw;
        auto* review = sw.w.AddSystem<engine::ReviewService>(sw.w);
        review->scenario.requestError = c.requestError;
        review->scenario.launchError = c.launchError;
        engine::Object* root = sw.PlaceHidden("UI/RateUsPanel");
        auto* rate = root->GetComponent<Panels::RateUsPanel>();
        rate->Show();
        sw.Frames(1);
        // Opened before the taps, so that it holds both the "Send" line and an error reported some
        // frames later.
        engine::LogCapture log;
        ASSERT_TRUE(engine::ClickByPath(sw.w, root->path() + "/Card/Stars/Star" + std::to_string(c.stars)));
        ASSERT_TRUE(engine::ClickByPath(sw.w, root->path() + "/Card/RateButton"));
        EXPECT_TRUE(log.contains("Send " + std::to_string(c.stars) + " stars"));
        // The review takes frames to finish, so the panel may close well after the tap; 300 frames
        // are 5 s.
        ASSERT_TRUE(sw.RunUntil([&] { return !root->activeSelf(); }, 300)) << "every way out closes the panel";
        EXPECT_EQ(GlobalVariable::Of(sw.w).GameData.Rated, c.rated);
        // The default of false lets a save without the key count as not rated, which is what the
        // failing cases expect.
        EXPECT_EQ(sw.Stored().value("Rated", false), c.rated);
        EXPECT_EQ(review->launches(), c.launches);
        if (c.requestError != E::NoError) {
            EXPECT_TRUE(log.contains(std::string(engine::ToString(c.requestError))));
        }
        if (c.launchError != E::NoError) {
            EXPECT_TRUE(log.contains(std::string(engine::ToString(c.launchError))));
        }
    }
}

TEST(RateUsPanel, TheReviewBlocksAppOpenAdsForFiveSecondsOfGameTime) {
    ScreensWorld sw;
    auto* review = sw.w.AddSystem<engine::ReviewService>(sw.w);
    // Lasts 10 s against a block of 5 s, so the end of the block cannot come from the end of the
    // review.
    review->scenario.launchLatency = 10;  // a review that takes longer than the block
    engine::Object* root = sw.PlaceHidden("UI/RateUsPanel");
    auto* rate = root->GetComponent<Panels::RateUsPanel>();
    rate->Show();
    rate->SetStars(5);
    rate->SendRating();
    AdsManager& ads = AdsManager::Instance(sw.w);
    EXPECT_GT(ads.blockAppOpenAd, 0);
    // 290 frames are about 4.83 s, just before the limit; the 20 after them reach about 5.17 s,
    // just past it.
    sw.Frames(290);
    EXPECT_GT(ads.blockAppOpenAd, 0);
    sw.Frames(20);
    EXPECT_EQ(ads.blockAppOpenAd, 0) << "unblocked 5 s later while the review is still up";
    EXPECT_TRUE(root->activeSelf());
}
