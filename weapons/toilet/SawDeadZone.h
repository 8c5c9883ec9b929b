// The saw toilet's kill zone: a trigger around the saw that kills whatever living character
// (tagged "Player" or "Enemy") enters it while its saw toilet lives. It never kills its own
// toilet, and it is harmless once that toilet is dead. Killing the hero makes the toilet laugh.
//
// Rules callers rely on:
// - Like the deadly blocks, the zone also kills by what its shape crossed at each physics step
//   (Blocks::CharactersCrossing, checked in Update): a hero attacking or flying through the saw
//   between two steps dies as one walking into it does. The trigger's entering still counts; a
//   character is killed once.
// - The zone's object carries the trigger collider; `enemy` names the saw toilet it belongs to
//   (a zone without one kills nobody).
// - The character is looked up on the object of the collider that entered (the tag and the
//   character sit on the same object).
#pragma once

#include <cstdint>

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
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // The kill of the character whose collider met the saw, by the rules above.
    void Strike(engine::Collider& other);
    int64_t _checkedStep = -1;
};

}  // namespace Weapons::Toilet
