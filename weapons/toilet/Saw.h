// The saw toilet's saw prop: while active it spins 200 degrees per second of game time about its
// own down axis, held or dropped alike. (The level trap of the same name is a block.)
#pragma once

#include "weapons/EnemyWeapon.h"

namespace Weapons::Toilet {

class Saw final : public EnemyWeapon {
    ENGINE_COMPONENT(Saw)
public:
    static constexpr float RotationSpeed = 200.0f;
    void SetActive(bool on) { _active = on; }
    bool active() const { return _active; }
    void Update() override;

private:
    bool _active = true;
};

}  // namespace Weapons::Toilet
