/*
 * Runs the level-change cover as one timed routine: Show, a wait, the load step, a short wait,
 * then Close. Show and Close each start their tweens and return at once, so the waits in
 * PlayRoutine set the pace, not the tweens' ends. isShowing links the two phases: while it is set,
 * LateUpdate ties the mask to the logo, and Close clears it to free the mask for its own opening.
 */
#include "ui/widgets/LevelTransfer.h"

#include "platform/tween.h"
#include "platform/world.h"

namespace Ui {

namespace {

engine::Tween& Eased(engine::Tween& t, const engine::AnimationCurve& curve) {
    // The curve is captured by value, so the running tween does not depend on the component that
    // owns it.
    if (curve.length() > 0) t.SetEase([curve](float x) { return curve.Evaluate(x); });
    return t;
}

}  // namespace

void LevelTransfer::Validate(engine::Validation& v) const {
    if (!maskRect) v.Error("maskRect", "must name the mask's rectangle");
    if (!logoRect) v.Error("logoRect", "must name the logo's rectangle");
    if (!subBg) v.Error("subBg", "must name the background image");
    if (showDuration < 0) v.Error("showDuration", "must not be negative");
    if (closeDuration < 0) v.Error("closeDuration", "must not be negative");
}

engine::Image* LevelTransfer::logoImage() const {
    return logoRect ? logoRect->object().GetComponent<engine::Image>() : nullptr;
}

void LevelTransfer::Play(float idleTime, std::function<void()> loadAction) {
    object().SetActive(true);
    StartRoutine(PlayRoutine(idleTime, std::move(loadAction)));
}

engine::Task LevelTransfer::PlayRoutine(float idleTime, std::function<void()> loadAction) {
    Show();
    // With showDuration 0.3 and idleTime 0.5 the load step runs 0.8 s after Show, when the logo
    // has finished growing.
    co_await engine::Delay(world(), showDuration + idleTime);
    if (loadAction) loadAction();
    co_await engine::Delay(world(), CloseWait);
    Close();
}

void LevelTransfer::Show() {
    object().SetActive(true);
    if (logoRect) {
        engine::Object& logo = logoRect->object();
        // The zero-length tween sets the starting scale, so a second showing grows from nothing
        // again instead of from where the last Close left the logo.
        engine::tweens::Scale(logo, 0.0f, 0.0f);
        auto grow = engine::tweens::Scale(logo, LogoShownScale, showDuration);
        Eased(grow, scaleCurve);
    }
    if (engine::Image* image = logoImage()) {
        engine::tweens::ColorTo(*image, engine::Color{1, 1, 1, 0}, 0.0f);
        auto fade = engine::tweens::ColorTo(*image, engine::Color::white(), showDuration);
        Eased(fade, fadeCurve);
    }
    if (subBg) {
        engine::tweens::Fade(*subBg, 0.0f, 0.0f);
        engine::tweens::Fade(*subBg, 1.0f, showDuration);
    }
    isShowing = true;
}

void LevelTransfer::LateUpdate() {
    if (isShowing && maskRect && logoRect) maskRect->object().setLocalScale(logoRect->object().localScale());
}

void LevelTransfer::Close() {
    if (engine::Image* image = logoImage()) {
        engine::tweens::ColorTo(*image, engine::Color::white(), 0.0f);
        // At the default closeDuration of 0.2 s the logo fades in 0.03 s and bursts in 0.1 s, both
        // well before the mask is fully open.
        auto fade = engine::tweens::ColorTo(*image, engine::Color{1, 1, 1, 0}, closeDuration * 0.15f);
        Eased(fade, fadeCurve);
    }
    if (logoRect) {
        engine::tweens::Scale(logoRect->object(), 1.0f, 0.0f);
        engine::tweens::Scale(logoRect->object(), 1.5f, closeDuration * 0.5f);
    }
    engine::Ref<LevelTransfer> self(this);
    auto done = [self] {
        // The Ref is tested because the transfer may be destroyed before the tween ends.
        if (self) self->object().SetActive(false);
    };
    if (maskRect) {
        engine::tweens::Scale(maskRect->object(), 1.0f, 0.0f);
        engine::tweens::Scale(maskRect->object(), 15.0f, closeDuration).OnComplete(done);
    } else {
        // Without a mask there is no tween to wait for, so a plain delay of the same length
        // deactivates the object.
        engine::tweens::Delay(world(), closeDuration, done, &object());
    }
    if (subBg) engine::tweens::Fade(*subBg, 0.0f, 0.0f);
    // If this stayed set, LateUpdate would overwrite the mask's opening with the logo's scale.
    isShowing = false;
}

}  // namespace Ui
