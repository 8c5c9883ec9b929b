// The shield toilet's gears: while active they tumble irregularly, up to 200 degrees per second
// of game time about each of their own axes, held or dropped alike.
#pragma once

#include "weapons/toilet/SpinningProp.h"

namespace Weapons::Toilet {

class Gear final : public SpinningProp {
    ENGINE_COMPONENT(Gear)
public:
    void Update() override;
};

}  // namespace Weapons::Toilet
