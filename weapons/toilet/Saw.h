// The saw toilet's saw prop: while active it spins 200 degrees per second of game time about its
// own down axis, held or dropped alike. (The level trap of the same name is a block.)
#pragma once

#include "weapons/toilet/SpinningProp.h"

namespace Weapons::Toilet {

class Saw final : public SpinningProp {
    ENGINE_COMPONENT(Saw)
public:
    void Update() override;
};

}  // namespace Weapons::Toilet
