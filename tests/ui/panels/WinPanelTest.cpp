// The shipped win screen: the plain close pays 50 once, the reward pays the spinner's zone only
// after a granted reward, a late reward pays nothing, and the skin offer is asked at every close
// but opened only when this win's coins did not come from the ad.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "core/Constants.h"
#include "platform/log.h"
#include "ui/panels/SkinAlertPanel.h"
#include "ui/panels/WinPanel.h"

using namespace panels_test;

namespace {

struct WinScreen {
    explicit WinScreen(ScreensWorld& sw) {
        root = sw.PlaceHidden("UI/WinPanel");
        offerRoot = sw.PlaceHidden("UI/SkinAlertPanel");
        win = root->GetComponent<Panels::WinPanel>();
        offer = offerRoot->GetComponent<Panels::SkinAlertPanel>();
        // The screens are placed as separate copies, so the win screen has to be pointed at this
        // offer for the checks on offerRoot to mean anything.
        win->skinAlertPanel = engine::Ref<Panels::SkinAlertPanel>(offer);
    }
    engine::Object* root;
    engine::Object* offerRoot;
    Panels::WinPanel* win;
    Panels::SkinAlertPanel* offer;
};

}  // namespace

TEST(WinPanel, TheCloseControlPaysFiftyOnceEvenWhileTransparent) {
    ScreensWorld sw;
    WinScreen s(sw);
    GlobalVariable::Of(sw.w).GameData.CurrentLevelId = 3;  // no offer level
    const int coins = GlobalVariable::Of(sw.w).GameData.Coins;
    s.win->Show();
    sw.Frames(1);
    EXPECT_FLOAT_EQ(s.win->closeButtonImage->opacity(), 0.0f);
    ASSERT_TRUE(engine::ClickByPath(sw.w, s.root->path() + "/CloseButton"));
    EXPECT_EQ(GlobalVariable::Of(sw.w).GameData.Coins, coins + Constants::DefaultAdsSpinCoins);
    EXPECT_EQ(sw.Stored().value("Coins", -1), coins + Constants::DefaultAdsSpinCoins) << "saved at once";
    EXPECT_FALSE(s.root->activeSelf());
    EXPECT_FALSE(s.offerRoot->activeSelf());

    // The screen is already closed, so this call must leave the balance at one payment.
    s.win->EarnDefaultCoins();  // a second tap that arrives late
    EXPECT_EQ(GlobalVariable::Of(sw.w).GameData.Coins, coins + Constants::DefaultAdsSpinCoins);
}

TEST(WinPanel, TheCloseFadesInAfterTwoSecondsAndTheTitleAfterHalfASecond) {
    ScreensWorld sw;
    WinScreen s(sw);
    s.win->Show();
    // Counted from Show, the checks fall at 25, 35, 105 and 145 frames, on either side of the
    // title's half second and of the close button's fade.
    sw.Frames(25);
    EXPECT_FALSE(s.win->stageClear->object().activeSelf());
    sw.Frames(10);
    EXPECT_TRUE(s.win->stageClear->object().activeSelf());
    sw.Frames(70);
    EXPECT_FLOAT_EQ(s.win->closeButtonImage->opacity(), 0.0f);
    sw.Frames(40);
    EXPECT_FLOAT_EQ(s.win->closeButtonImage->opacity(), 1.0f);
}

TEST(WinPanel, AGrantedRewardPaysTheSpinnersZoneAndSkipsTheOfferOfThisWin) {
    ScreensWorld sw;
    ASSERT_TRUE(sw.StartRewardedAds(true));
    WinScreen s(sw);
    GlobalVariable::Of(sw.w).GameData.CurrentLevelId = 6;  // the win of level 5: an offer level
    const int coins = GlobalVariable::Of(sw.w).GameData.Coins;
    s.win->Show();
    sw.Frames(20);
    // Capture starts before the click so that it covers everything logged up to the close,
    // including the line for the drawn offer.
    engine::LogCapture log;
    ASSERT_TRUE(engine::ClickByPath(sw.w, s.root->path() + "/RewardButton"));
    // Read after the click has stopped the needle, so this is the zone the reward will pay; a
    // moving needle could reach another zone while the ad is up.
    const int zone = s.win->adsSpinner->GetCoinReward();
    EXPECT_TRUE(s.win->adsSpinner->disable);
    EXPECT_FALSE(s.win->earnRewardButton->interactable);
    // With a zone worth 0, the balance check below would pass even if nothing were paid.
    ASSERT_GT(zone, 0);
    sw.RunPastRewardedAd();
    EXPECT_EQ(GlobalVariable::Of(sw.w).GameData.Coins, coins + zone);
    EXPECT_EQ(s.win->earnRewardAtLevelId(), 6);
    EXPECT_FALSE(s.root->activeSelf());
    bool drawn = false;
    // rfind with position 0 matches only at the start of the line, so this is a prefix test.
    for (auto& line : log.lines()) drawn = drawn || line.text.rfind("SetSkinAlert ", 0) == 0;
    EXPECT_TRUE(drawn) << "the offer is still drawn";
    EXPECT_FALSE(s.offerRoot->activeSelf()) << "but not shown for coins that came from the ad";
}

TEST(WinPanel, ARewardThatArrivesAfterThePlainClosePaysNothing) {
    ScreensWorld sw;
    ASSERT_TRUE(sw.StartRewardedAds(true));
    WinScreen s(sw);
    GlobalVariable::Of(sw.w).GameData.CurrentLevelId = 3;
    const int coins = GlobalVariable::Of(sw.w).GameData.Coins;
    s.win->Show();
    sw.Frames(2);
    s.win->EarnRewardByAds();
    // Runs in the same frame as the ad request, so the plain close wins and the later reward must
    // not add the zone's coins to it.
    s.win->EarnDefaultCoins();  // closed while the ad is still up
    sw.RunPastRewardedAd();
    EXPECT_EQ(GlobalVariable::Of(sw.w).GameData.Coins, coins + Constants::DefaultAdsSpinCoins);
}

TEST(WinPanel, WithoutAGrantedRewardNothingMoreHappensAndThePlainCloseStillWorks) {
    ScreensWorld sw;
    ASSERT_TRUE(sw.StartRewardedAds(false));
    WinScreen s(sw);
    // An offer level, as in the granted case, so the different ending comes from how the coins
    // were earned: there the offer stays hidden, here it opens.
    GlobalVariable::Of(sw.w).GameData.CurrentLevelId = 6;
    const int coins = GlobalVariable::Of(sw.w).GameData.Coins;
    s.win->Show();
    sw.Frames(2);
    s.win->EarnRewardByAds();
    sw.RunPastRewardedAd();
    EXPECT_EQ(GlobalVariable::Of(sw.w).GameData.Coins, coins);
    EXPECT_TRUE(s.root->activeSelf());
    s.win->EarnDefaultCoins();
    EXPECT_EQ(GlobalVariable::Of(sw.w).GameData.Coins, coins + Constants::DefaultAdsSpinCoins);
    EXPECT_TRUE(s.offerRoot->activeSelf()) << "an offer level, coins not from the ad: the offer opens";
}
