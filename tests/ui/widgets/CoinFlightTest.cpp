// Earned coins fly to the counter: a rise of the balance sends the coins from the source to the
// target one after another, the counter counting up as they land and going when they are in; a
// fall flies nothing; all of it on real time.
#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "core/Util.h"
#include "platform/time.h"
#include "ui/widgets/CoinFlight.h"

using namespace panels_test;

TEST(CoinFlight, ARiseFliesTheCoinsInAndTheCounterCountsThemUp) {
    PanelsWorld pw;
    GlobalVariable::Of(pw.w).GameData.Coins = 1000;
    engine::Object* flightObject = pw.Place("UI/CoinFlight");
    ASSERT_NE(flightObject, nullptr);
    auto* flight = flightObject->GetComponent<Ui::CoinFlight>();
    pw.Frames(1);
    ASSERT_FALSE(flight->counter->activeSelf());

    // A purchase: nothing flies.
    Utils::Util::UpdateCoinsValue(pw.w, -100);
    pw.Frames(1);
    EXPECT_FALSE(flight->flying());
    EXPECT_FALSE(flight->counter->activeSelf());

    // Fifty earned, under the game's slow motion: the coins still fly on real time.
    pw.w.time().timeScale = 0.1f;
    Utils::Util::UpdateCoinsValue(pw.w, 50);
    ASSERT_TRUE(flight->flying());
    EXPECT_TRUE(flight->counter->activeSelf());
    EXPECT_EQ(flight->label->text(), "900") << "counting starts at the old balance";
    long lastShown = flight->shownBalance();
    bool sawOneInFlight = false;
    for (int i = 0; i < 120 && flight->flying(); ++i) {
        pw.Frames(1);
        EXPECT_GE(flight->shownBalance(), lastShown) << "it only counts up";
        lastShown = flight->shownBalance();
        for (size_t k = 0; k < flightObject->childCount(); ++k) {
            engine::Object* c = flightObject->child(k);
            const bool copy = c != flight->coinTemplate.get() && c != flight->counter.get() &&
                              c != &flight->source->object();
            sawOneInFlight = sawOneInFlight || (copy && c->activeSelf());
        }
    }
    EXPECT_TRUE(sawOneInFlight);
    EXPECT_FALSE(flight->flying()) << "in within two seconds of real time";
    EXPECT_EQ(flight->landed(), flight->coins);
    EXPECT_EQ(flight->label->text(), "950");
    EXPECT_FALSE(flight->counter->activeSelf());
}
