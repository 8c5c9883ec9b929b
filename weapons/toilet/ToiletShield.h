// A toilet kind's prop: a marker kind, told apart from other props by its class.
#pragma once

#include "weapons/EnemyWeapon.h"

namespace Weapons::Toilet {

class ToiletShield final : public EnemyWeapon {
    ENGINE_COMPONENT(ToiletShield)
};

}  // namespace Weapons::Toilet
