// The level in play as the layers below the flow managers see it: its hero, the root that
// everything made during play goes under, how many enemies it has, and the two level steps the
// panels start (revive, the preload of the next level). The level manager is the one
// implementation; it publishes itself as this by its own rule (the first one of a world).
#pragma once

#include "core/DynamicObjects.h"
#include "core/PublishedInstance.h"

namespace Characters {
class CharacterBase;
}

namespace Managers {

class CurrentLevel {
public:
    static CurrentLevel* Instance(engine::World& world) { return PublishedInstance<CurrentLevel>::Get(world); }

    // The working copy's hero (none before a level is set up, or once he is destroyed).
    virtual Characters::CharacterBase* CurrentHero() const = 0;
    // The working copy: the parent of everything created during play.
    virtual DynamicObjects* CurrentDynamicObjects() const = 0;
    // The active enemies of the working copy.
    virtual int CurrentEnemyCount() const = 0;
    // Those of them that are dead, however their deaths came (before Play, under a panel).
    virtual int CurrentDeadEnemyCount() const = 0;
    // Starts the revive (the hero recreated from the template), bound to the manager's object.
    virtual void StartRevive() = 0;
    // Starts the preload of the level the record names next, bound to the manager's object.
    virtual void StartPreload() = 0;

protected:
    ~CurrentLevel() = default;
};

}  // namespace Managers
