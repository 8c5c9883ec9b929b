/*
 * Pops a label at each activation and schedules its removal from Start. The pop begins and ends at
 * multiples of the scale Awake records.
 */
#include "weapons/LabelPop.h"

#include "core/Util.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace Weapons {

void LabelPop::Awake() { _ownScale = object().localScale(); }

void LabelPop::OnEnable() {
    if (popTime <= 0) return;
    // An own scale of 2 with popScale 0.5 starts the pop at 1.
    object().setLocalScale(_ownScale * popScale);
    engine::tweens::Scale(object(), _ownScale, popTime).SetEase(engine::Ease::OutBack);
}

void LabelPop::Start() {
    if (lifetime <= 0) return;
    engine::Ref<engine::Object> self(&object());
    Utils::Util::ActionDelay(
        *this,
        [self] {
            if (engine::Object* o = self.get()) o->world().Destroy(o);
        },
        lifetime);
}

}  // namespace Weapons
