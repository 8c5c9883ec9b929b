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
    // The saved record changed through one of PlayerRecord's operations (raised once per
    // operation, after its save).
    StaticEvent<> OnRecordChange;
    void OnRecordChangeInvoke() {
        if (OnRecordChange.HasListeners()) OnRecordChange.Invoke();
    }

    // The notifications of world.
    static GlobalEvent& Of(engine::World& world) { return world.Context<GlobalEvent>(); }
};
