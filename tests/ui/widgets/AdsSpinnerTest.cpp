// The coin spinner of the shipped win screen: zone coins, the needle's travel between its limit
// points on game time, the zone it reports, and the text that follows a zone change late.
#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "ui/widgets/AdsSpinner.h"

using namespace panels_test;

namespace {

struct Zone {
    int index;
    int coins;
};

Ui::AdsSpinner* PlaceSpinner(PanelsWorld& pw) {
    engine::Object* screen = pw.Place("UI/WinPanel");
    return screen ? screen->GetComponentInChildren<Ui::AdsSpinner>() : nullptr;
}

}  // namespace

TEST(AdsSpinner, ZoneCoinsFollowTheTableAndAnyOtherZonePaysNothing) {
    for (Zone z : {Zone{0, 100}, Zone{1, 150}, Zone{2, 200}, Zone{3, 250}, Zone{4, 200}, Zone{5, 150}, Zone{6, 100},
                   Zone{7, 0}, Zone{-1, 0}})
        EXPECT_EQ(Ui::AdsSpinner::GetCoinDisplayByIndex(z.index), z.coins) << "zone " << z.index;
}

TEST(AdsSpinner, TheNeedleCrossesEveryZoneAndPaysTheZoneItStopsIn) {
    PanelsWorld pw;
    auto* spinner = PlaceSpinner(pw);
    ASSERT_NE(spinner, nullptr);
    pw.Frames(2);
    const float left = spinner->limitPoints[0]->object().localPosition().x;
    const float right = spinner->limitPoints[1]->object().localPosition().x;
    ASSERT_LT(left, right);

    // Travel right: the zone index rises through 0..6 in order, never skipping backwards.
    std::vector<int> seen{spinner->checkPointIndex()};
    for (int i = 0; i < 600 && spinner->pointer->object().localPosition().x < right; ++i) {
        pw.Frames(1);
        if (spinner->checkPointIndex() != seen.back()) seen.push_back(spinner->checkPointIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));

    // The needle turns at the right limit and heads back.
    const float atRight = spinner->pointer->object().localPosition().x;
    pw.Frames(10);
    EXPECT_LT(spinner->pointer->object().localPosition().x, atRight);

    // Stopped, it stays put and pays its zone.
    spinner->SetDisable();
    const engine::Vector3 stoppedAt = spinner->pointer->object().localPosition();
    const int zone = spinner->checkPointIndex();
    pw.Frames(30);
    EXPECT_EQ(spinner->pointer->object().localPosition(), stoppedAt);
    EXPECT_EQ(spinner->GetCoinReward(), Ui::AdsSpinner::GetCoinDisplayByIndex(zone));
}

TEST(AdsSpinner, TheTextFollowsAZoneChangeAfterItsPopAndStopsOnTheEdgeRule) {
    PanelsWorld pw;
    auto* spinner = PlaceSpinner(pw);
    ASSERT_NE(spinner, nullptr);
    pw.Frames(1);
    const std::string before = spinner->textCoin->text();
    // Run until the zone changes, then the text is still the old one for the 0.05 s pop.
    int guard = 0;
    while (spinner->checkPointIndex() == 0 && guard++ < 600) pw.Frames(1);
    ASSERT_EQ(spinner->checkPointIndex(), 1);
    EXPECT_EQ(spinner->textCoin->text(), before) << "the text changes only when the pop ends";
    EXPECT_EQ(spinner->GetCoinReward(), 150) << "the payment follows the zone at once";
    pw.Frames(5);
    EXPECT_EQ(spinner->textCoin->text(), "150");
}

TEST(AdsSpinner, BeginSpinRestartsFromWhereTheNeedleStoppedAndReenablesTheButton) {
    PanelsWorld pw;
    auto* spinner = PlaceSpinner(pw);
    ASSERT_NE(spinner, nullptr);
    pw.Frames(40);
    spinner->SetDisable();
    spinner->earnRewardButton->interactable = false;
    const engine::Vector3 at = spinner->pointer->object().localPosition();
    const int zone = spinner->checkPointIndex();

    spinner->BeginSpin();
    EXPECT_FALSE(spinner->disable);
    EXPECT_TRUE(spinner->earnRewardButton->interactable);
    EXPECT_EQ(spinner->pointer->object().localPosition(), at) << "no jump back to a limit point";
    EXPECT_EQ(spinner->checkPointIndex(), zone);
    // It now heads for the first limit point: leftwards.
    pw.Frames(3);
    EXPECT_LT(spinner->pointer->object().localPosition().x, at.x);
}
