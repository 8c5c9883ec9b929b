// The shipped tutorial: the pictures pop in after 0.2 s, the close button exists for the player
// only from 1.5 s on, and closing records the flag in the saved record.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "ui/panels/TutorialPanel.h"

using namespace panels_test;

TEST(TutorialPanel, TheCloseButtonComesAfterOneAndAHalfSecondsAndClosingSavesTheFlag) {
    ScreensWorld sw;
    engine::Object* root = sw.PlaceHidden("UI/TutorialPanel");
    auto* tutorial = root->GetComponent<Panels::TutorialPanel>();
    tutorial->Show();
    sw.Frames(1);
    for (auto& image : tutorial->uiImages) EXPECT_FLOAT_EQ(image->opacity(), 0.0f);
    sw.Frames(30);
    for (auto& image : tutorial->uiImages) EXPECT_FLOAT_EQ(image->opacity(), 1.0f);

    const std::string close = root->path() + "/CloseButton";
    EXPECT_FALSE(engine::ClickByPath(sw.w, close)) << "inactive before 1.5 s";
    EXPECT_FALSE(GlobalVariable::Of(sw.w).GameData.CloseTutorial);
    sw.Frames(80);
    ASSERT_TRUE(engine::ClickByPath(sw.w, close));
    EXPECT_TRUE(GlobalVariable::Of(sw.w).GameData.CloseTutorial);
    EXPECT_EQ(sw.Stored().value("CloseTutorial", false), true);
    EXPECT_FALSE(root->activeSelf());
}
