// The hero of the level in play, as the characters and the panels use him (the level manager
// keeps him; none before a level is set up or once he is destroyed).
#pragma once

#include "characters/Hero.h"
#include "core/CurrentLevel.h"

namespace Characters {

inline Hero* CurrentHero(engine::World& world) {
    auto* level = Managers::CurrentLevel::Instance(world);
    return level ? dynamic_cast<Hero*>(level->CurrentHero()) : nullptr;
}

}  // namespace Characters
