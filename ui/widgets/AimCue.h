// What a held aim shows on the screen: a ring under the finger and a soft frame round the screen
// while time runs slowed, faded in and out on real time.
//
// Rules callers rely on:
// - It reads AimController::Instance after the frame's aiming (LateUpdate). The finger ring is
//   active exactly while a hold is under way, centred on the pointer; the frame's opacity eases
//   toward 1 while holding and toward 0 otherwise, over fadeSeconds of real time.
// - Neither takes the pointer: their graphics are no raycast targets (the content says so).
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace Ui {

class AimCue final : public engine::Component {
    ENGINE_COMPONENT(AimCue)
public:
    engine::Ref<engine::RectTransform> finger;
    engine::Ref<engine::CanvasGroup> slowFrame;
    float fadeSeconds = 0.15f;

    void Fields(engine::FieldVisitor& v) override {
        v.field("finger", finger);
        v.field("slowFrame", slowFrame);
        v.field("fadeSeconds", fadeSeconds);
    }
    void Start() override;
    void LateUpdate() override;
};

}  // namespace Ui
