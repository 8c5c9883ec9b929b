// The home screen (shipped template): its animated hide on scaled game time, the play controls
// that stay live meanwhile, and Show's reset.
#include <gtest/gtest.h>

#include "PanelsFixture.h"
#include "ui/panels/HomePanel.h"

using namespace panels_test;

namespace {

// Plays the home panel's hide and show frame by frame in a small world and reads opacity, scale
// and button state back after each phase. The hide test repeats the same phases at two time scales
// with the frame counts held here: 0.2 s at scale 1 is 12 frames, and at scale 0.1 it takes 2 s of
// real time, so 120 frames. The later tests press controls in the middle of the hide, and call
// Show on a panel that was not hidden.
struct HidePace {
    float timeScale;
    int framesToHide;  // real frames of 1/60 s that 0.2 s of game time takes
};

// Checks both halves of the animation at once. The opacity is read from uiImages, the scale from
// the shop, tap-to-start and setting objects; the play button is in the first group but not the
// second, so its size is not checked here.
void ExpectLook(const Panels::HomePanel& home, float opacity, float scale) {
    for (auto& image : home.uiImages) EXPECT_FLOAT_EQ(image->opacity(), opacity) << image->object().name();
    for (engine::Object* o : {&home.shopButton->object(), home.tapToStartObject.get(), &home.settingButton->object()})
        EXPECT_EQ(o->localScale(), (engine::Vector3{scale, scale, scale})) << o->name();
}

}  // namespace

TEST(HomePanel, CreationAppendsTheShopTapAndSettingImagesToTheDesignersOnes) {
    PanelsWorld pw;
    auto* home = pw.Place("UI/HomePanel")->GetComponent<Panels::HomePanel>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(Panels::HomePanel::Instance(pw.w), home);
    // The fatal check on the size comes first because the lines below index up to 3. The order
    // matters too: the template's one image, then the three that are appended.
    ASSERT_EQ(home->uiImages.size(), 4u);
    EXPECT_EQ(home->uiImages[0]->object().name(), "PlayButton");
    EXPECT_EQ(home->uiImages[1]->object().name(), "ShopButton");
    EXPECT_EQ(home->uiImages[2]->object().name(), "TapToStart");
    EXPECT_EQ(home->uiImages[3]->object().name(), "SettingButton");
    EXPECT_GE(home->playButtons.size(), 1u);
}

TEST(HomePanel, HideFadesAndGrowsOverTwoTenthsOfGameTimeThenDeactivates) {
    for (HidePace pace : {HidePace{1.0f, 12}, HidePace{0.1f, 120}}) {
        SCOPED_TRACE("time scale " + std::to_string(pace.timeScale));
        PanelsWorld pw;
        pw.w.time().timeScale = pace.timeScale;
        engine::Object* screen = pw.Place("UI/HomePanel");
        auto* home = screen->GetComponent<Panels::HomePanel>();
        pw.Frames(2);
        ExpectLook(*home, 1.0f, 1.0f);

        home->Hide();
        EXPECT_TRUE(screen->activeSelf());
        EXPECT_FALSE(home->shopButton->interactable);
        EXPECT_FALSE(home->settingButton->interactable);
        for (auto& play : home->playButtons) EXPECT_TRUE(play->interactable);

        // Half way is 6 of 12 frames, or 60 of 120. The bounds are open on both sides, so the test
        // does not depend on the easing curve.
        pw.Frames(pace.framesToHide / 2);
        EXPECT_TRUE(screen->activeSelf());
        float midOpacity = home->uiImages[0]->opacity();
        EXPECT_GT(midOpacity, 0.0f);
        EXPECT_LT(midOpacity, 1.0f);
        float midScale = home->shopButton->object().localScale().x;
        EXPECT_GT(midScale, 1.0f);
        EXPECT_LT(midScale, 2.0f);

        // Stops two frames short of the end: 6 + 4 = 10 of 12, or 60 + 58 = 118 of 120. The four
        // frames after it end two past it, at 14 or 122, which leaves room for rounding in the
        // summed frame times.
        pw.Frames(pace.framesToHide / 2 - 2);
        EXPECT_TRUE(screen->activeSelf()) << "hidden before 0.2 s of game time";
        pw.Frames(4);
        EXPECT_FALSE(screen->activeSelf()) << "still shown after 0.2 s of game time";
        ExpectLook(*home, 0.0f, 2.0f);

        // Show resets the look and the two buttons (applied at the next tween step).
        home->Show();
        EXPECT_TRUE(screen->activeSelf());
        EXPECT_TRUE(home->shopButton->interactable);
        EXPECT_TRUE(home->settingButton->interactable);
        pw.Frames(1);
        ExpectLook(*home, 1.0f, 1.0f);
    }
}

TEST(HomePanel, PlayControlsStayLiveDuringTheHideAndShopAndSettingsDoNot) {
    PanelsWorld pw;
    auto* home = pw.Place("UI/HomePanel")->GetComponent<Panels::HomePanel>();
    const std::string root = home->object().path();
    pw.Frames(2);
    EXPECT_TRUE(engine::ClickByPath(pw.w, root + "/PlayButton"));  // no game manager here: only the hide
    // Three frames are well inside the 12 of the hide, so the next clicks meet a panel that is
    // fading but still active.
    pw.Frames(3);
    EXPECT_FALSE(engine::ClickByPath(pw.w, root + "/ShopButton"));
    EXPECT_FALSE(engine::ClickByPath(pw.w, root + "/SettingButton"));
    EXPECT_TRUE(engine::ClickByPath(pw.w, root + "/PlayButton"));
    pw.Frames(20);
    EXPECT_FALSE(home->object().activeSelf());
}

// Show on a visible panel resets only what the hide changes: not the play button's scale, nor
// images outside uiImages.
TEST(HomePanel, ShowOnAVisiblePanelResetsOnlyItsOwnImagesAndButtons) {
    PanelsWorld pw;
    auto* home = pw.Place("UI/HomePanel")->GetComponent<Panels::HomePanel>();
    pw.Frames(2);
    engine::Object* play = home->object().Find("PlayButton");
    auto* label = home->object().Find("LevelLabel")->GetComponent<engine::Image>();
    // Two values that Show must leave alone, then three that it must restore. Hide has not run, so
    // Show has to set the resting values outright and cannot rely on undoing an animation.
    play->setLocalScale({0.5f, 0.5f, 0.5f});
    label->setOpacity(0.25f);
    home->shopButton->object().setLocalScale({3, 3, 3});
    home->uiImages[0]->setOpacity(0.5f);
    home->settingButton->interactable = false;

    home->Show();
    pw.Frames(1);
    EXPECT_EQ(play->localScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(label->opacity(), 0.25f);
    ExpectLook(*home, 1.0f, 1.0f);
    EXPECT_TRUE(home->settingButton->interactable);
}
