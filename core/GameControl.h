// The game manager as the layers below the flow managers see it: whether play of the level has
// begun and whether the attempt is decided, and the three steps the panels ask for. The game
// manager is the one implementation; it publishes itself as this by its own rule (the latest one
// of a world).
#pragma once

#include "core/PublishedInstance.h"

namespace Managers {

class GameControl {
public:
    static GameControl* Instance(engine::World& world) { return PublishedInstance<GameControl>::Get(world); }

    // GameManager's startLevel: play of the current level has begun.
    virtual bool LevelStarted() const = 0;
    // GameManager's finishLevel: the attempt is decided.
    virtual bool LevelFinished() const = 0;
    virtual void Play() = 0;
    virtual void Retry() = 0;
    virtual void NextLevel() = 0;

protected:
    ~GameControl() = default;
};

}  // namespace Managers
