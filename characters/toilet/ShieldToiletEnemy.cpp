/*
 * Adds the toilet's gears, label and animation choices to the shared shield strike. The base
 * drives the sequence and calls back here for the hit moment and the rest state, while death stops
 * and drops the gears.
 */
#include "characters/toilet/ShieldToiletEnemy.h"

#include "characters/AnimationStates.h"
#include "core/Util.h"
#include "platform/world.h"
#include "weapons/FloatingText.h"
#include "weapons/toilet/Gear.h"

namespace Characters::Toilet {

namespace S = AnimationStates;

void ShieldToiletEnemy::Fields(engine::FieldVisitor& v) {
    ShieldEnemyBase::Fields(v);
    v.field("gears", gears);
}

void ShieldToiletEnemy::Validate(engine::Validation& out) const {
    ShieldEnemyBase::Validate(out);
    if (!attackFloatingText) out.Error("attackFloatingText", "must be set; the Repel label shows on it");
}

void ShieldToiletEnemy::Start() {
    Type = EnemyType::Toilet;
    // Taken at start, before any strike can turn the toilet: GetDirectionRepel depends on this
    // stored yaw, so a later reading would give the hero a different push.
    TakeStartRotation();
    ChangeAnimationState(Utils::Util::GetRandomAnimationState(world(), S::kActionBase, 1, 3), 0.25f);
}

std::vector<std::string> ShieldToiletEnemy::BodyPartNames() const { return Utils::Util::GetToiletBodyPartNames(); }

void ShieldToiletEnemy::BeforeDead() {
    for (auto& ref : gears)
        if (Weapons::Toilet::Gear* gear = ref.get()) {
            gear->SetActive(false);
            gear->Drop();
        }
}

void ShieldToiletEnemy::OnHitMoment() {
    Weapons::FloatingText* label = attackFloatingText.get();
    if (!label || isDead) return;
    // The type is set before the label is shown, so that it appears with the Repel look.
    label->type = FloatingTextType::Repel;
    ShowFloatingText(attackFloatingText).Forget(world(), &object());
}

std::string ShieldToiletEnemy::RestState() const { return Utils::Util::GetRandomAnimationState(world(), S::kActionBase, 1, 4); }

}  // namespace Characters::Toilet
