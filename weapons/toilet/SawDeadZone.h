// The saw toilet's kill zone: a trigger around the saw that kills whatever living character
// (tagged "Player" or "Enemy") enters it while its saw toilet lives. It never kills its own
// toilet, and it is harmless once that toilet is dead. Killing the hero makes the toilet laugh.
//
// Rules callers rely on:
// - The zone's object carries the trigger collider; `enemy` names the saw toilet it belongs to
//   (a zone without one kills nobody).
// - The character is looked up on the object of the collider that entered (the tag and the
//   character sit on the same object).
#pragma once

#include "core/CharacterBase.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace Weapons::Toilet {

class SawDeadZone final : public engine::Component {
    ENGINE_COMPONENT(SawDeadZone)
public:
    // The saw toilet (content checks that it is one).
    engine::Ref<Characters::CharacterBase> enemy;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::Validation& out) const override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Weapons::Toilet
