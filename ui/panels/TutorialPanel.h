// The first-run tutorial, shown by the game manager's Play while the tutorial was never
// closed. Closing it records the flag and starts the level through Play.
//
// Rules callers rely on:
// - The pictures pop in 0.2 s after Show; the close button's object is inactive until 1.5 s
//   after Show, so it cannot be pressed before.
// - Hide records GameData::CloseTutorial and saves; the close button runs Hide, the click
//   sound, then Play, once per showing.
// - Dismiss (the hero died under it) hides it without recording anything or starting play, so
//   the next Play shows it again.
// - The scene puts it below every panel the flow opens over play (win, lose, rate-us, skin
//   offer, level transfer), so that those always take the taps.
#pragma once

#include <vector>

#include "platform/ui.h"
#include "ui/panels/Panel.h"

namespace Panels {

class TutorialPanel final : public Panel {
    ENGINE_COMPONENT(TutorialPanel)
public:
    static constexpr float ImagesDelay = 0.2f;
    static constexpr float CloseButtonDelay = 1.5f;

    std::vector<engine::Ref<engine::Image>> uiImages;
    engine::Ref<engine::Button> closeButton;

    void Fields(engine::FieldVisitor& v) override {
        v.field("uiImages", uiImages);
        v.field("closeButton", closeButton);
    }
    void Validate(engine::Validation& v) const override {
        if (!closeButton) v.Error("closeButton", "must name the close Button");
    }

    void Awake() override;
    void Show() override;
    // Records GameData::CloseTutorial, saves, then the base Hide.
    void Hide() override;
    // The close button: Hide, the click sound, then the game manager's Play.
    void Close();
    // Hides it unrecorded: its showing is over, play does not start.
    void Dismiss();

private:
    bool _closed = true;  // this showing has been closed
};

}  // namespace Panels
