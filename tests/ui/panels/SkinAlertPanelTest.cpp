// The shipped skin offer: offered only at the offer levels, always a locked skin of the offer
// list other than the one offered last; a granted claim unlocks and wears it; each showing goes
// on once.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ScreensFixture.h"
#include "core/Constants.h"
#include "ui/panels/SkinAlertPanel.h"

using namespace panels_test;

namespace {

struct OfferCase {
    int currentLevel;  // already advanced by the win
    bool offered;
};

bool IsOfferSkin(int id) {
    const auto& ids = Constants::ShowSkinAlertSkinIds;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

TEST(SkinAlertPanel, OffersOnlyAfterTheWinsOfLevelsFiveFifteenAndTwentyFive) {
    ScreensWorld sw;
    auto* offer = sw.PlaceHidden("UI/SkinAlertPanel")->GetComponent<Panels::SkinAlertPanel>();
    // The win has already moved the level on, so 6, 16 and 26 stand for the wins of levels 5, 15
    // and 25. Their neighbours 5, 7 and 27 must give no offer.
    for (OfferCase c : {OfferCase{5, false}, OfferCase{6, true}, OfferCase{7, false}, OfferCase{16, true},
                        OfferCase{26, true}, OfferCase{27, false}, OfferCase{1, false}}) {
        GlobalVariable::Of(sw.w).GameData.CurrentLevelId = c.currentLevel;
        EXPECT_EQ(offer->CheckToShow(), c.offered) << "current level " << c.currentLevel;
    }
}

TEST(SkinAlertPanel, TheOfferIsALockedOfferSkinNeverTheOneOfferedLast) {
    ScreensWorld sw;
    auto* offer = sw.PlaceHidden("UI/SkinAlertPanel")->GetComponent<Panels::SkinAlertPanel>();
    GlobalVariable::Of(sw.w).GameData.CurrentLevelId = 6;
    GlobalVariable::Of(sw.w).GameData.UnlockSkins = {1, 4, 7};
    // The pick is random, so one round could pass by luck; forty make a wrong candidate very
    // likely to appear.
    for (int round = 0; round < 40; ++round) {
        ASSERT_TRUE(offer->CheckToShow());
        // skinIndex is a position in the offer list, not a skin id, so it has to be looked up
        // before it is compared with ids such as 4 and 7.
        const int id = Constants::ShowSkinAlertSkinIds[static_cast<size_t>(offer->skinIndex())];
        EXPECT_TRUE(IsOfferSkin(id));
        EXPECT_NE(id, 4);
        EXPECT_NE(id, 7);
        EXPECT_NE(offer->skinIndex(), offer->prevSkinIndex()) << "the first offer never proposes skin 3";
        // Each round goes through a full showing and close, so later picks are tested after real
        // offers and not just against the starting position 0.
        offer->Show();
        EXPECT_TRUE(offer->skinImages[static_cast<size_t>(offer->skinIndex())]->activeSelf());
        offer->Hide();
    }
}

// The pick comes from the run's seeded source: two runs with one seed offer the same skins.
TEST(SkinAlertPanel, TheOfferFollowsTheRunsSeed) {
    // Each call builds a fresh world and seeds it before the panel is placed, so the seed is the
    // only thing two calls share or differ in.
    auto offers = [](uint32_t seed) {
        ScreensWorld sw;
        sw.device->random().Seed(seed);
        auto* offer = sw.PlaceHidden("UI/SkinAlertPanel")->GetComponent<Panels::SkinAlertPanel>();
        GlobalVariable::Of(sw.w).GameData.CurrentLevelId = 6;
        std::vector<int> picked;
        for (int round = 0; round < 16; ++round) {
            EXPECT_TRUE(offer->CheckToShow());
            picked.push_back(offer->skinIndex());
        }
        return picked;
    };
    EXPECT_EQ(offers(11), offers(11));
    // Two seeds may well agree on a single pick; sixteen in a row make a chance match unlikely,
    // and with fixed seeds the result is the same on every run.
    EXPECT_NE(offers(11), offers(12));
}

TEST(SkinAlertPanel, NoOfferWhenOnlyTheLastOfferedSkinOrNoneIsLocked) {
    ScreensWorld sw;
    auto* offer = sw.PlaceHidden("UI/SkinAlertPanel")->GetComponent<Panels::SkinAlertPanel>();
    // An offer level, so both refusals below come from the lack of a skin to offer and not from
    // the level.
    GlobalVariable::Of(sw.w).GameData.CurrentLevelId = 16;
    GlobalVariable::Of(sw.w).GameData.UnlockSkins = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // only 3 locked
    EXPECT_FALSE(offer->CheckToShow()) << "skin 3 sits at the position offered last (0 in a fresh run)";
    GlobalVariable::Of(sw.w).GameData.UnlockSkins = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_FALSE(offer->CheckToShow());
}

TEST(SkinAlertPanel, AGrantedClaimUnlocksAndWearsTheOfferedSkin) {
    ScreensWorld sw;
    ASSERT_TRUE(sw.StartRewardedAds(true));
    engine::Object* root = sw.PlaceHidden("UI/SkinAlertPanel");
    auto* offer = root->GetComponent<Panels::SkinAlertPanel>();
    GlobalVariable::Of(sw.w).GameData.CurrentLevelId = 6;
    ASSERT_TRUE(offer->CheckToShow());
    const int id = Constants::ShowSkinAlertSkinIds[static_cast<size_t>(offer->skinIndex())];
    offer->Show();
    sw.Frames(2);
    ASSERT_TRUE(engine::ClickByPath(sw.w, root->path() + "/ClaimButton"));
    sw.RunPastRewardedAd();
    const auto& skins = GlobalVariable::Of(sw.w).GameData.UnlockSkins;
    EXPECT_NE(std::find(skins.begin(), skins.end(), id), skins.end());
    EXPECT_EQ(GlobalVariable::Of(sw.w).GameData.SkinId, id);
    // The fallback -1 is no skin id, so a record saved without SkinId fails.
    EXPECT_EQ(sw.Stored().value("SkinId", -1), id);
    EXPECT_FALSE(root->activeSelf());
    // A claimed offer counts as the one offered last, which keeps its position out of the next
    // draw.
    EXPECT_EQ(offer->prevSkinIndex(), offer->skinIndex());
}

TEST(SkinAlertPanel, AClaimWithoutRewardLeavesItOpenAndALateRewardAfterCloseGrantsNothing) {
    // The first pass lets the ad end without a reward and expects the panel still open; the second
    // grants the reward but hides the panel first. Both must leave the starting state, skin 1
    // unlocked and worn.
    for (bool grant : {false, true}) {
        SCOPED_TRACE(grant ? "reward after close" : "no reward");
        ScreensWorld sw;
        ASSERT_TRUE(sw.StartRewardedAds(grant));
        engine::Object* root = sw.PlaceHidden("UI/SkinAlertPanel");
        auto* offer = root->GetComponent<Panels::SkinAlertPanel>();
        GlobalVariable::Of(sw.w).GameData.CurrentLevelId = 6;
        ASSERT_TRUE(offer->CheckToShow());
        offer->Show();
        sw.Frames(2);
        // Called directly, so that Hide can follow before another frame runs and the ad cannot
        // finish in between.
        offer->Claim();
        if (grant) offer->Hide();  // closed before the reward comes
        sw.RunPastRewardedAd();
        EXPECT_EQ(GlobalVariable::Of(sw.w).GameData.UnlockSkins, std::vector<int32_t>{1});
        EXPECT_EQ(GlobalVariable::Of(sw.w).GameData.SkinId, 1);
        EXPECT_EQ(root->activeSelf(), !grant);
    }
}

TEST(SkinAlertPanel, ThePictureTitleDecorationsAndCloseTextArriveOnTime) {
    ScreensWorld sw;
    engine::Object* root = sw.PlaceHidden("UI/SkinAlertPanel");
    auto* offer = root->GetComponent<Panels::SkinAlertPanel>();
    GlobalVariable::Of(sw.w).GameData.CurrentLevelId = 6;
    ASSERT_TRUE(offer->CheckToShow());
    offer->Show();
    EXPECT_FALSE(offer->titleImage->object().activeSelf());
    // The frame counts add up: the title is checked at 20 frames, the decorations and the still
    // transparent close text at 65, and the fully visible text at 145.
    sw.Frames(20);
    EXPECT_TRUE(offer->titleImage->object().activeSelf()) << "the title follows after 0.3 s";
    sw.Frames(45);
    for (auto& o : offer->blinkObjects) EXPECT_TRUE(o->activeSelf()) << "every decoration within 1 s";
    EXPECT_FLOAT_EQ(offer->closeText->opacity(), 0.0f);
    sw.Frames(80);
    EXPECT_FLOAT_EQ(offer->closeText->opacity(), 1.0f);
}
