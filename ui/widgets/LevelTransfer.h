// The full-screen transition that covers a level change: a logo grows and fades in over a
// background while a mask follows it, the caller's load step runs while the screen is covered,
// then the logo bursts outward and the mask opens from the middle onto the new level.
//
// Rules callers rely on:
// - Play activates the transfer and starts PlayRoutine on it: the load step runs
//   showDuration + idleTime after Play, the close starts 0.2 s later (a fixed wait, whatever
//   closeDuration is), and the object goes inactive when the mask has opened, closeDuration
//   after that. Everything runs on game time. A missing load step is skipped.
// - While isShowing, the mask copies the logo's scale after each frame.
// - A curve without keys eases with the tween library's default.
#pragma once

#include <functional>

#include "platform/curve.h"
#include "platform/scene.h"
#include "platform/tasks.h"
#include "platform/ui.h"

namespace Ui {

class LevelTransfer final : public engine::Component {
    ENGINE_COMPONENT(LevelTransfer)
public:
    static constexpr float LogoShownScale = 1.1111112f;  // the float nearest 10/9
    static constexpr float CloseWait = 0.2f;

    engine::Ref<engine::Image> subBg;
    engine::AnimationCurve scaleCurve;
    engine::AnimationCurve fadeCurve;
    engine::Ref<engine::RectTransform> maskRect;
    engine::Ref<engine::RectTransform> logoRect;
    float showDuration = 0.3f;
    float closeDuration = 0.2f;
    bool isShowing = false;

    void Fields(engine::FieldVisitor& v) override {
        v.field("subBg", subBg);
        v.field("scaleCurve", scaleCurve);
        v.field("fadeCurve", fadeCurve);
        v.field("maskRect", maskRect);
        v.field("logoRect", logoRect);
        v.field("showDuration", showDuration);
        v.field("closeDuration", closeDuration);
    }
    void Validate(engine::Validation& v) const override;

    // Activates the transfer and starts PlayRoutine on it.
    void Play(float idleTime, std::function<void()> loadAction);
    void Show();
    void Close();
    void LateUpdate() override;

private:
    engine::Task PlayRoutine(float idleTime, std::function<void()> loadAction);
    engine::Image* logoImage() const;
};

}  // namespace Ui
