// The one published instance of a component class in a world (the scene managers and the panels
// publish themselves at creation): null until set, and never seen from another world.
#pragma once

#include "platform/world.h"

template <class T>
struct InstanceSlot final {
    T* instance = nullptr;

    static T*& In(engine::World& world) { return world.Context<InstanceSlot>().instance; }
};
