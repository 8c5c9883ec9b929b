#include "characters/Character.h"

#include "core/CharacterManager.h"

namespace Characters {

void Character::Dead() {
    if (isDead) return;
    isDead = true;
    if (auto* cm = Managers::CharacterManager::Instance) cm->OnKillCharacter(this);
}

}  // namespace Characters
