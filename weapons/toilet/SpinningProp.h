// A toilet kind's prop that turns while switched on (gears, the saw), held or dropped alike.
// Each kind turns its own way in Update; the switch and the speed are shared.
#pragma once

#include "weapons/EnemyWeapon.h"

namespace Weapons::Toilet {

class SpinningProp : public EnemyWeapon {
public:
    static constexpr float RotationSpeed = 200.0f;  // degrees per second of game time
    void SetActive(bool on) { _active = on; }
    bool active() const { return _active; }

private:
    bool _active = true;
};

}  // namespace Weapons::Toilet
