// The base of the enemy kinds. For now it is a character that the level flow collects and
// counts; watching, patrols, attacks and skins join it with the enemies' work.
#pragma once

#include "characters/Character.h"

namespace Characters {

class Enemy : public Character {
    ENGINE_COMPONENT(Enemy)
};

}  // namespace Characters
