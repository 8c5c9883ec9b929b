// The baton enemies' prop: a marker kind, told apart from other props by its class.
#pragma once

#include "weapons/EnemyWeapon.h"

namespace Weapons {

class Baton final : public EnemyWeapon {
    ENGINE_COMPONENT(Baton)
};

}  // namespace Weapons
