// Coin counters show the saved balance at creation and follow every coins event at once; a
// balance changed without the event shows at the next one. A counter that is gone hears nothing.
#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "core/Util.h"
#include "ui/widgets/CoinText.h"

using namespace panels_test;

namespace {

engine::Text* MakeCounter(PanelsWorld& pw, const char* name) {
    engine::Object* o = pw.w.CreateObject(name, pw.canvas);
    auto* text = o->AddComponent<engine::Text>();
    o->AddComponent<Ui::CoinText>();
    return text;
}

}  // namespace

TEST(CoinText, EveryCounterFollowsTheCoinsEventAndOnlyTheEvent) {
    PanelsWorld pw;
    GlobalVariable::Of(pw.w).GameData.Coins = 1000;
    engine::Text* a = MakeCounter(pw, "A");
    engine::Text* b = MakeCounter(pw, "B");
    EXPECT_EQ(a->text(), "1000");

    Utils::Util::UpdateCoinsValue(pw.w, 50);
    EXPECT_EQ(a->text(), "1050");
    EXPECT_EQ(b->text(), "1050");

    GlobalVariable::Of(pw.w).GameData.Coins = 7;  // no event
    EXPECT_EQ(a->text(), "1050");
    Utils::Util::UpdateCoinsValue(pw.w, -7);
    EXPECT_EQ(a->text(), "0");
    Utils::Util::UpdateCoinsValue(pw.w, 1234567);
    EXPECT_EQ(b->text(), "1234567") << "no separators";
}

TEST(CoinText, ACounterThatIsGoneIsNotCalled) {
    PanelsWorld pw;
    engine::Text* keep = MakeCounter(pw, "Keep");
    engine::Text* gone = MakeCounter(pw, "Gone");
    pw.w.Destroy(&gone->object());
    pw.Frames(1);
    Utils::Util::UpdateCoinsValue(pw.w, 5);  // must not touch the destroyed label
    EXPECT_EQ(keep->text(), std::to_string(GlobalVariable::Of(pw.w).GameData.Coins));
}
