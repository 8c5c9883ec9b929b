// The settings switch (state shown by its image, event then click sound) and the rate-us star
// (its lit picture shown exactly while enabled).
#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "ui/widgets/StarButton.h"
#include "ui/widgets/Switch.h"

using namespace panels_test;

// Both tests build a widget in code under the fixture's canvas and step the world by frames. The
// switch is clicked through its object path and judged by its state, its image's opacity, the
// values its listener heard and the sounds taken from the fixture. The star is judged by whether
// its child picture object is active.
TEST(Switch, AClickFlipsShowsRaisesThenClicksAndSetActiveIsSilent) {
    PanelsWorld pw;
    engine::Object* o = pw.w.CreateObject("Switch", pw.canvas);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {160, 80};
    auto* image = o->AddComponent<engine::Image>();
    o->AddComponent<engine::Button>();
    auto* sw = o->AddComponent<Ui::Switch>();
    std::vector<bool> heard;
    sw->OnStatusChange.AddListener([&](bool on) { heard.push_back(on); });
    pw.Frames(1);
    // Empties the sound record, so the later comparison sees only what the two clicks add.
    pw.TakeSounds();

    ASSERT_TRUE(engine::ClickByPath(pw.w, o->path()));
    pw.Frames(1);
    EXPECT_FALSE(sw->isOn());
    EXPECT_FLOAT_EQ(image->opacity(), 0.0f);
    ASSERT_TRUE(engine::ClickByPath(pw.w, o->path()));
    pw.Frames(1);
    EXPECT_TRUE(sw->isOn());
    EXPECT_FLOAT_EQ(image->opacity(), 1.0f);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_EQ(pw.TakeSounds(), (std::vector<std::string>{"Click", "Click"}));

    // The switch is on at this point, so the call is a real change: the image follows it, while
    // the listener count stays at 2.
    sw->SetActive(false);
    pw.Frames(1);
    EXPECT_FLOAT_EQ(image->opacity(), 0.0f);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_TRUE(pw.TakeSounds().empty());
}

TEST(StarButton, TheLitPictureIsShownExactlyWhileEnabled) {
    PanelsWorld pw;
    engine::Object* o = pw.w.CreateObject("Star", pw.canvas);
    engine::Object* on = pw.w.CreateObject("On", o);
    auto* star = o->AddComponent<Ui::StarButton>();
    star->on = engine::Ref<engine::Image>(on->AddComponent<engine::Image>());
    star->enable = false;
    pw.Frames(1);  // Start applies the designer's flag
    EXPECT_FALSE(on->activeSelf());
    star->SetEnable(true);
    EXPECT_TRUE(on->activeSelf());
    star->SetEnable(false);
    EXPECT_FALSE(on->activeSelf());
}
