// Game-wide notifications raised by hand; each world has its own (GlobalEvent::Of).
#pragma once

#include "core/StaticEvent.h"
#include "platform/world.h"

struct GlobalEvent final {
    // The coin balance changed (Util::UpdateCoinsValue). The coin texts and the shop's unlock
    // button listen; each keeps its Subscription for as long as it lives.
    StaticEvent<> OnCoinsChange;
    // Raises OnCoinsChange when it has listeners; otherwise does nothing.
    void OnCoinsChangeInvoke() {
        if (OnCoinsChange.HasListeners()) OnCoinsChange.Invoke();
    }

    // The notifications of world.
    static GlobalEvent& Of(engine::World& world) { return world.Context<GlobalEvent>(); }
};
