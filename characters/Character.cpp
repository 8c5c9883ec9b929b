#include "characters/Character.h"

namespace Characters {

void Character::Dead() {
    if (isDead) return;
    isDead = true;
}

}  // namespace Characters
