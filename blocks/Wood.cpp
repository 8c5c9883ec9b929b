/*
 * Awake finds the object's Outline and Start sets its look once, so later changes to the outline
 * are not overwritten. Without an Outline, Start does nothing.
 */
#include "blocks/Wood.h"

namespace Blocks {

void Wood::Validate(engine::Validation& out) const {
    if (!object().GetComponent<engine::Outline>()) out.Error("outline", "the object needs an Outline to draw");
}

void Wood::Awake() { _outline = engine::Ref<engine::Outline>(object().GetComponent<engine::Outline>()); }

void Wood::Start() {
    engine::Outline* outline = _outline.get();
    if (!outline) return;
    outline->setEnabled(true);
    outline->outlineMode = engine::OutlineMode::OutlineVisible;
    outline->outlineColor = engine::Color::black();
    outline->outlineWidth = OutlineWidth;
}

}  // namespace Blocks
