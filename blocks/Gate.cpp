/*
 * Folds a barrier away and stands it up again by tweening between the shape recorded at creation
 * and a flattened one, switching the collider along with it. Awake must run before Enable or
 * Disable, because both build their targets from the recorded values and not from the gate's
 * current, perhaps half-moved, shape.
 */
#include "blocks/Gate.h"

#include <cmath>

namespace Blocks {

void Gate::Fields(engine::FieldVisitor& v) {
    Block::Fields(v);
    v.field("duration", duration);
    v.field("collapse", collapse);
}

void Gate::Validate(engine::Validation& out) const {
    if (!collapse) out.Error("collapse", "must name the point the gate folds into");
    if (!(std::isfinite(duration) && duration >= 0)) out.Error("duration", "must be 0 or more seconds");
    if (!object().GetComponent<engine::Collider>()) out.Error("collider", "the gate's object needs its solid collider");
}

void Gate::Awake() {
    enable = true;
    _collider = engine::Ref<engine::Collider>(object().GetComponent<engine::Collider>());
    _initScale = object().localScale();
    _initPosition = object().position();
}

void Gate::Enable() {
    enable = true;
    if (engine::Collider* c = _collider.get()) c->setEnabled(true);
    engine::tweens::Scale(object(), _initScale, ScaleBackTime);
    engine::tweens::Move(object(), _initPosition, SafeDuration(duration));
}

void Gate::Disable() {
    enable = false;
    if (engine::Collider* c = _collider.get()) c->setEnabled(false);
    // Only y goes to zero: a recorded scale of (2, 3, 1) folds to (2, 0, 1), keeping its width and
    // depth.
    engine::tweens::Scale(object(), engine::Vector3{_initScale.x, 0, _initScale.z}, SafeDuration(duration));
    // Without a collapse point the gate flattens where it stands.
    if (engine::Object* to = collapse.get()) engine::tweens::Move(object(), to->position(), SafeDuration(duration));
}

}  // namespace Blocks
