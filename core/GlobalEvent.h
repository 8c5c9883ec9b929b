// Game-wide notifications raised by hand.
#pragma once

#include "core/StaticEvent.h"

struct GlobalEvent final {
    // The coin balance changed (Util::UpdateCoinsValue). The coin texts and the shop's unlock
    // button listen; each keeps its Subscription for as long as it lives.
    static inline StaticEvent<> OnCoinsChange;
    // Raises OnCoinsChange when it has listeners; otherwise does nothing.
    static void OnCoinsChangeInvoke() {
        if (OnCoinsChange.HasListeners()) OnCoinsChange.Invoke();
    }
};
