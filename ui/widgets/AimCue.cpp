/*
 * Follows the aim's state each frame: the ring is switched and placed at the pointer, and the
 * frame's opacity moves a step up or down. Either link may be empty and the other still works.
 */
#include "ui/widgets/AimCue.h"

#include <algorithm>

#include "characters/AimController.h"
#include "platform/input.h"
#include "platform/world.h"

namespace Ui {

void AimCue::Start() {
    if (auto* f = finger.get()) f->object().SetActive(false);
    if (auto* s = slowFrame.get()) s->alpha = 0;
}

void AimCue::LateUpdate() {
    AimController* aim = AimController::Instance(world());
    const bool holding = aim && aim->IsAiming();
    if (auto* f = finger.get()) {
        f->object().SetActive(holding);
        if (holding) {
            // The pointer in the units of the rectangle the ring lies in, from its bottom left
            // corner (where the ring is anchored).
            engine::Vector2 p = engine::Input::Of(world()).mousePosition();
            engine::Object* up = f->object().parent();
            if (auto* parent = up ? up->GetComponent<engine::RectTransform>() : nullptr) {
                const engine::UiPlacement at = parent->placement();
                p = at.frame.ToLocal(p);
                // Moves the origin to the parent's corner: a local x of -100 in a rectangle
                // starting at -400 becomes 300.
                p = {p.x - at.rect.x, p.y - at.rect.y};
            }
            f->anchorMin = f->anchorMax = {0, 0};
            f->anchoredPosition = p;
        }
    }
    if (auto* s = slowFrame.get()) {
        // With fadeSeconds 0.15 a 0.03 s frame changes the opacity by 0.2, so a full fade takes
        // five frames; zero or less switches it at once.
        const float step = fadeSeconds > 0 ? world().time().unscaledDeltaTime / fadeSeconds : 1.0f;
        s->alpha = std::clamp(s->alpha + (holding ? step : -step), 0.0f, 1.0f);
    }
}

}  // namespace Ui
