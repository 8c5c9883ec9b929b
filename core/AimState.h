// Whether the player holds an aim right now, for the layers below the characters (a spent bomb
// leaves the hero's warning up while the player aims). The aim controller is the one
// implementation; it publishes itself as this by its own rule (the first one of a world).
#pragma once

#include "core/PublishedInstance.h"

class AimState {
public:
    static AimState* Instance(engine::World& world) { return PublishedInstance<AimState>::Get(world); }

    virtual bool IsAiming() const = 0;

protected:
    ~AimState() = default;
};
