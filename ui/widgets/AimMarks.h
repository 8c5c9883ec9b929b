// What a held aim shows in the room, drawn from the aim's shot plan (the same rays and the same
// choice of routine as the release): a dotted trail from the aim pointer to where the web would
// meet, a landing ring there for a move, a crosshair on the enemy for an attack; for a release
// that starts no run the trail goes grey to the aim's own no-run mark.
//
// Rules callers rely on:
// - It reads AimController::Instance after the frame's aiming (LateUpdate): every mark is hidden
//   when no hold is under way, and exactly one of moveMark and attackMark shows during a hold
//   whose plan runs (none for a plan that starts no run or meets nothing).
// - The marks sit at the aim's mark depth, in front of the room, facing the camera; they pulse
//   on real time, so they stay lively under the aim's slow motion.
// - The trail's colours say the kind: moveColor, attackColor or noRunColor.
#pragma once

#include "platform/render.h"
#include "platform/scene.h"

namespace Ui {

class AimMarks final : public engine::Component {
    ENGINE_COMPONENT(AimMarks)
public:
    enum class Kind { None, Move, Attack, NoRun };

    engine::Ref<engine::LineRenderer> trail;
    engine::Ref<engine::Object> moveMark;
    engine::Ref<engine::Object> attackMark;
    engine::Color moveColor{1, 0.85f, 0.2f, 1};
    engine::Color attackColor{1, 0.3f, 0.25f, 1};
    engine::Color noRunColor{0.75f, 0.78f, 0.82f, 0.8f};
    // How far the trail reaches when the web would meet nothing.
    float missLength = 3.0f;

    void Fields(engine::FieldVisitor& v) override {
        v.field("trail", trail);
        v.field("moveMark", moveMark);
        v.field("attackMark", attackMark);
        v.field("moveColor", moveColor);
        v.field("attackColor", attackColor);
        v.field("noRunColor", noRunColor);
        v.field("missLength", missLength);
    }

    void Start() override { Hide(); }
    void LateUpdate() override;
    Kind shown() const { return _shown; }

private:
    void Hide();

    Kind _shown = Kind::None;
    float _clock = 0;  // real seconds, for the pulse and the trail's march
};

}  // namespace Ui
