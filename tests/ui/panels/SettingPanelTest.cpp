// The shipped settings screen: each switch saves its setting at once, switching sound effects
// off silences that very click, the switches read the record only at the first showing, and the
// privacy control opens the configured address.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "ui/panels/SettingPanel.h"

using namespace panels_test;

namespace {

// Clicks the placed settings screen's controls by path and checks what follows in the live
// GameData, the stored record, the recorded sounds and the device's list of opened addresses. Each
// test builds its own ScreensWorld, places the screen hidden, calls Show and runs a frame or two
// before clicking. A Toggle ties a control's path to its key in the stored record and its member
// in GameData, so one loop body can test the music, sound and vibration switches.
struct Toggle {
    const char* path;
    const char* field;
    // A pointer to member, read with .* on the live record, while the field string is looked up in
    // the stored JSON; both must name the same setting or the two checks would follow different
    // switches.
    bool GameData::*flag;
};

}  // namespace

TEST(SettingPanel, EachSwitchSavesItsSettingAtOnce) {
    for (Toggle t : {Toggle{"Card/MusicRow/Music", "MusicEnable", &GameData::MusicEnable},
                     Toggle{"Card/SoundRow/Sound", "SoundEnable", &GameData::SoundEnable},
                     Toggle{"Card/VibrationRow/Vibration", "VibrateEnable", &GameData::VibrateEnable}}) {
        SCOPED_TRACE(t.field);
        ScreensWorld sw;
        engine::Object* root = sw.PlaceHidden("UI/SettingPanel");
        root->GetComponent<Panels::SettingPanel>()->Show();
        sw.Frames(1);
        ASSERT_TRUE(engine::ClickByPath(sw.w, root->path() + "/" + t.path));
        EXPECT_FALSE(GlobalVariable::Of(sw.w).GameData.*t.flag);
        // The fallback is the opposite of the expected value here and after the second click, so a
        // key that was never stored fails the check.
        EXPECT_EQ(sw.Stored().value(t.field, true), false);
        ASSERT_TRUE(engine::ClickByPath(sw.w, root->path() + "/" + t.path));
        EXPECT_TRUE(GlobalVariable::Of(sw.w).GameData.*t.flag);
        EXPECT_EQ(sw.Stored().value(t.field, false), true);
    }
}

TEST(SettingPanel, SwitchingSoundOffPlaysNoClickAndSwitchingItOnDoes) {
    ScreensWorld sw;
    engine::Object* root = sw.PlaceHidden("UI/SettingPanel");
    root->GetComponent<Panels::SettingPanel>()->Show();
    sw.Frames(1);
    // Drops the sounds gathered while opening, so the next call reports only what the click
    // played.
    sw.TakeSounds();
    ASSERT_TRUE(engine::ClickByPath(sw.w, root->path() + "/Card/SoundRow/Sound"));
    EXPECT_TRUE(sw.TakeSounds().empty());
    ASSERT_TRUE(engine::ClickByPath(sw.w, root->path() + "/Card/SoundRow/Sound"));
    EXPECT_EQ(sw.TakeSounds(), std::vector<std::string>{"Click"});
}

TEST(SettingPanel, TheSwitchesReadTheRecordOnlyAtTheFirstShowing) {
    ScreensWorld sw;
    // Set before the first showing, which is when the switches read it. Music off beside sound
    // left on also shows that each switch reads its own flag.
    GlobalVariable::Of(sw.w).GameData.MusicEnable = false;
    engine::Object* root = sw.PlaceHidden("UI/SettingPanel");
    auto* panel = root->GetComponent<Panels::SettingPanel>();
    panel->Show();
    sw.Frames(2);
    EXPECT_FALSE(panel->musicSwitch->isOn());
    EXPECT_TRUE(panel->sfxSwitch->isOn());
    ASSERT_TRUE(engine::ClickByPath(sw.w, root->path() + "/Card/CloseButton"));
    EXPECT_FALSE(root->activeSelf());

    GlobalVariable::Of(sw.w).GameData.MusicEnable = true;  // changed behind the panel's back
    panel->Show();
    sw.Frames(2);
    EXPECT_FALSE(panel->musicSwitch->isOn()) << "the later showing keeps what the switch shows";
}

TEST(SettingPanel, ThePrivacyControlOpensTheConfiguredAddress) {
    ScreensWorld sw;
    engine::Object* root = sw.PlaceHidden("UI/SettingPanel");
    auto* panel = root->GetComponent<Panels::SettingPanel>();
    panel->Show();
    sw.Frames(1);
    ASSERT_TRUE(engine::ClickByPath(sw.w, root->path() + "/Card/PrivacyButton"));
    // Asserted before the list is indexed, so a click that opens nothing ends the test here; a
    // double opening fails too.
    ASSERT_EQ(sw.device->openedUrls().size(), 1u);
    EXPECT_EQ(sw.device->openedUrls()[0], panel->privacyUrl);
}
