// The base of the service components (ads, analytics, remote configuration): at most one live
// instance per class and world, found among the active objects of the loaded scenes or created
// on first use, kept across scene loads. Published like the managers (core/PublishedInstance.h),
// by the rule FindOrCreate.
//
// Rules callers rely on:
// - Instance(world) returns the registered instance; without one it takes the first active T of
//   the loaded scenes, or creates an object named after the class with a T on it.
// - A later T that is created while one is registered destroys its whole object (the first stays).
// - When the registered instance is destroyed, IsInstanceExisting(world) turns false and the
//   registration is gone, so the next Instance finds or creates another.
// - The registration is the world's own: another world has its own instance.
// - Subclasses that override Awake or OnDestroy call the base step (Awake first, OnDestroy after
//   their own clean-up).
#pragma once

#include <string>

#include "core/PublishedInstance.h"
#include "platform/world.h"

template <class T>
class SingletonComponent : public engine::Component {
public:
    static constexpr InstanceRule instanceRule = InstanceRule::FindOrCreate;

    // Survives scene loads; a designer may clear it on an object placed in a scene.
    bool dontDestroyOnLoad = true;

    void Fields(engine::FieldVisitor& v) override { v.field("dontDestroyOnLoad", dontDestroyOnLoad); }

    static T& Instance(engine::World& world) {
        T* found = PublishedInstance<T>::Get(world);
        if (!found) {
            found = world.FindObjectOfType<T>();
            if (!found) {
                engine::Object* o = world.CreateObject(std::string(T::kTypeName));
                found = o->AddComponent<T>();  // its creation step registers it
            } else if (!PublishedInstance<T>::Get(world)) {
                static_cast<SingletonComponent&>(*found).adopt();
            }
            if (found->dontDestroyOnLoad) world.DontDestroyOnLoad(&found->object());
        }
        return *found;
    }
    static bool IsInstanceExisting(engine::World& world) { return PublishedInstance<T>::Get(world) != nullptr; }

    void Awake() override { RegisterInstance(); }
    void OnDestroy() override { UnregisterInstance(); }

protected:
    void RegisterInstance() {
        if (T* instance = PublishedInstance<T>::Get(world())) {
            if (instance != static_cast<T*>(this)) world().Destroy(&object());
            return;
        }
        adopt();
    }
    // The weak handle would read as none a moment later (when the object is freed); the
    // destruction step drops it at once, so the destroy hooks that follow see no instance.
    void UnregisterInstance() {
        if (PublishedInstance<T>::Get(world()) == static_cast<T*>(this)) PublishedInstance<T>::Install(world(), nullptr);
    }

private:
    void adopt() {
        PublishedInstance<T>::Publish(*this, static_cast<T&>(*this), instanceRule);
        if (dontDestroyOnLoad) world().DontDestroyOnLoad(&object());
    }
};

// The plain-object counterpart: one T per world, made with its parameterless constructor at
// first use and destroyed with the world.
template <class T>
class Singleton {
public:
    static T& Instance(engine::World& world) { return world.Context<T>(); }
};
