// The character manager as the layers below the flow managers see it: where every character's
// death is reported, and the skin catalogue. The character manager is the one implementation;
// it publishes itself as this by its own rule (the first one of a world).
#pragma once

#include <vector>

#include "core/CharacterData.h"
#include "core/PublishedInstance.h"

namespace Characters {
class CharacterBase;
}

namespace Managers {

class CharacterRegistry {
public:
    static CharacterRegistry* Instance(engine::World& world) { return PublishedInstance<CharacterRegistry>::Get(world); }

    // Every character's death, reported once by the character as it dies.
    virtual void OnKillCharacter(Characters::CharacterBase* character) = 0;
    virtual void UnlockHeroSkin(int id) = 0;
    virtual const HeroSkin* GetHeroSkin(int id) const = 0;
    virtual std::vector<HeroSkin> GetHeroLockedSkins() const = 0;
    virtual const EnemySkin* GetEnemySkins(EnemyType type) = 0;

protected:
    ~CharacterRegistry() = default;
};

}  // namespace Managers
