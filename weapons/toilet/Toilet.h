// A toilet kind's prop: a marker kind, told apart from other props by its class.
#pragma once

#include "weapons/EnemyWeapon.h"

namespace Weapons::Toilet {

class Toilet final : public EnemyWeapon {
    ENGINE_COMPONENT(Toilet)
};

}  // namespace Weapons::Toilet
