// The shield toilet's gears: while active they tumble irregularly, up to 200 degrees per second
// of game time about each of their own axes, held or dropped alike.
#pragma once

#include "weapons/EnemyWeapon.h"

namespace Weapons::Toilet {

class Gear final : public EnemyWeapon {
    ENGINE_COMPONENT(Gear)
public:
    static constexpr float RotationSpeed = 200.0f;
    void SetActive(bool on) { _active = on; }
    bool active() const { return _active; }
    void Update() override;

private:
    bool _active = true;
};

}  // namespace Weapons::Toilet
