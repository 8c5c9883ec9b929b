// The player character. For now it is a character that the level flow finds, counts and
// replaces; aiming, shots, moves and skins join it with the hero's work.
#pragma once

#include "characters/Character.h"

namespace Characters {

class Hero : public Character {
    ENGINE_COMPONENT(Hero)
};

}  // namespace Characters
