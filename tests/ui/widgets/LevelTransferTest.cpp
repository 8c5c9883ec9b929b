// The shipped level transfer: the load step 0.9 s after Play (showDuration 0.3 + idle 0.6), the
// close 0.2 s later whatever closeDuration is, and the object inactive when the mask has opened,
// all on game time.
#include <gtest/gtest.h>

#include <cmath>

#include "WidgetsFixture.h"
#include "ui/widgets/LevelTransfer.h"

using namespace panels_test;

namespace {

struct Pace {
    float timeScale;
    float closeDuration;
};

// Frames of 1/60 s of real time until the condition holds (at most limit).
int FramesUntil(PanelsWorld& pw, const std::function<bool()>& done, int limit) {
    int n = 0;
    while (!done() && n < limit) {
        pw.Frames(1);
        ++n;
    }
    return n;
}

}  // namespace

TEST(LevelTransfer, LoadsWhileCoveredThenOpensOnGameTime) {
    for (Pace pace : {Pace{1.0f, 0.2f}, Pace{0.5f, 0.2f}, Pace{1.0f, 0.6f}}) {
        SCOPED_TRACE("time scale " + std::to_string(pace.timeScale) + ", close " + std::to_string(pace.closeDuration));
        PanelsWorld pw;
        pw.w.time().timeScale = pace.timeScale;
        engine::Object* root = pw.Place("UI/LevelTransfer");
        auto* transfer = root->GetComponent<Ui::LevelTransfer>();
        transfer->closeDuration = pace.closeDuration;
        root->SetActive(false);
        pw.Frames(1);

        int loads = 0;
        transfer->Play(0.6f, [&] { ++loads; });
        EXPECT_TRUE(root->activeSelf());
        EXPECT_TRUE(transfer->isShowing);

        const float perSecond = 60.0f / pace.timeScale;  // frames per second of game time
        const int toLoad = FramesUntil(pw, [&] { return loads > 0; }, 600);
        EXPECT_NEAR(toLoad, 0.9f * perSecond, 1.5f);
        // Covered: the logo has grown to 10/9 and the mask followed it.
        EXPECT_NEAR(transfer->logoRect->object().localScale().x, Ui::LevelTransfer::LogoShownScale, 1e-3f);
        EXPECT_EQ(transfer->maskRect->object().localScale(), transfer->logoRect->object().localScale());

        const int toClose = FramesUntil(pw, [&] { return !transfer->isShowing; }, 600);
        EXPECT_NEAR(toClose, 0.2f * perSecond, 1.5f) << "a fixed wait, not closeDuration";
        const int toInactive = FramesUntil(pw, [&] { return !root->activeSelf(); }, 600);
        EXPECT_NEAR(toInactive, pace.closeDuration * perSecond, 1.5f);
        EXPECT_NEAR(transfer->maskRect->object().localScale().x, 15.0f, 1e-3f);
        EXPECT_EQ(loads, 1);
    }
}

TEST(LevelTransfer, AMissingLoadStepIsSkippedAndTheTransitionStillEnds) {
    PanelsWorld pw;
    engine::Object* root = pw.Place("UI/LevelTransfer");
    auto* transfer = root->GetComponent<Ui::LevelTransfer>();
    root->SetActive(false);
    transfer->Play(0.6f, nullptr);
    pw.Frames(static_cast<int>(std::ceil((0.9f + 0.2f + 0.2f) * 60)) + 3);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FLOAT_EQ(transfer->subBg->opacity(), 0.0f);
}
