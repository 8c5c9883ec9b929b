// The shield enemies' prop: outlined from its start.
#pragma once

#include "weapons/EnemyWeapon.h"

namespace Weapons {

class Shield final : public EnemyWeapon {
    ENGINE_COMPONENT(Shield)
public:
    void Start() override { EnableOutline(); }
};

}  // namespace Weapons
