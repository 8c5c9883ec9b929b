// The one published instance of a class in a world: the scene managers, the aim controller, the
// panels that others reach, and the interfaces the flow managers offer the layers below them.
// The world keeps a weak handle to the component that published, so the instance reads as none
// once that component is destroyed (at the end of its frame): nobody has to clear it by hand.
//
// Rules callers rely on:
// - A class says once how it publishes, in `static constexpr InstanceRule instanceRule`:
//   FirstWins:    at creation only if no live instance is set yet (the first one stays);
//   LastWins:     at creation always (a later instance replaces an earlier one);
//   FindOrCreate: the service components (SingletonComponent): at creation like FirstWins, but a
//                 later duplicate destroys its whole object, and the first access without a live
//                 instance finds one in the loaded scenes or creates one.
// - PublishInstance<As...>(owner) publishes the owner as its own class and as each interface As, all by
//   the owner's rule; it is called from the owner's creation step (Awake).
// - Get is all callers have: they read the instance, they never set it. Install sets or clears
//   it whatever the rule, for test stand-ins.
// - Each world has its own; another world's instance is never seen.
#pragma once

#include <type_traits>

#include "platform/world.h"

enum class InstanceRule {
    FirstWins,
    LastWins,
    FindOrCreate,
};

template <class T>
class PublishedInstance final {
public:
    // The instance, or nullptr when none was published or its component has been destroyed.
    static T* Get(engine::World& world) {
        const Slot& s = world.Context<Slot>();
        return s.owner ? s.instance : nullptr;
    }

    // Publishes instance (implemented by owner, often the same object) by the rule.
    static void Publish(engine::Component& owner, T& instance, InstanceRule rule) {
        Slot& s = owner.world().Context<Slot>();
        if (rule != InstanceRule::LastWins && s.owner) return;
        s.owner = engine::Ref<engine::Component>(&owner);
        s.instance = &instance;
    }

    // Sets (or, with nullptr, clears) the instance whatever the rule: for stand-ins in tests. The
    // instance must be a component or implemented by one; it reads as none once that one goes.
    static void Install(engine::World& world, T* instance) {
        Slot& s = world.Context<Slot>();
        engine::Component* owner = nullptr;
        if constexpr (std::is_base_of_v<engine::Component, T>)
            owner = instance;
        else
            owner = dynamic_cast<engine::Component*>(instance);
        s.owner = engine::Ref<engine::Component>(owner);
        s.instance = owner ? instance : nullptr;
    }

private:
    struct Slot {
        engine::Ref<engine::Component> owner;
        T* instance = nullptr;  // valid while owner reads as live
    };
};

// Publishes owner as its own class and as each of the interfaces As, by Owner::instanceRule.
template <class... As, class Owner>
void PublishInstance(Owner& owner) {
    static_assert(std::is_base_of_v<engine::Component, Owner>, "only components publish themselves");
    constexpr InstanceRule rule = Owner::instanceRule;
    PublishedInstance<Owner>::Publish(owner, owner, rule);
    (PublishedInstance<As>::Publish(owner, static_cast<As&>(owner), rule), ...);
}
