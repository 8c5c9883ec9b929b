// The world: every object, the frame loop and the per-world services (time, tasks, tweens,
// content, scenes and the engine systems such as physics and rendering).
//
// Frame order (Frame()):
//   1. time advances; systems sample input (System::BeginFrame)
//   2. Start of every component that became active since the last frame and has not started
//   3. fixed steps: FixedUpdate hooks, then each system's FixedStep (physics steps and
//      dispatches its queued events there)
//   4. due async tasks resume
//   5. Update hooks in start order, then tweens advance
//   6. due timed routines resume
//   7. LateUpdate hooks, then System::LateFrame
//   8. System::Draw
//   9. objects and components destroyed during the frame go: OnDisable, OnDestroy, memory
//
// The world also holds the state that code built on it keeps per run (Context<T>): nothing of
// one world is seen from another, and a new world starts from each state's defaults.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/handle.h"
#include "platform/scene.h"
#include "platform/tasks.h"
#include "platform/time.h"

namespace engine {

class TweenEngine;
class Content;
class SceneManager;

// An engine service attached to a world (physics, rendering, input, audio, ...).
class System {
public:
    virtual ~System() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void LateFrame() {}
    virtual void Draw() {}
    virtual void EndFrame() {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    HandleTable& handles() { return _handles; }
    const HandleTable& handles() const { return _handles; }
    Time& time() { return _time; }
    const Time& time() const { return _time; }
    TaskScheduler& tasks() { return *_tasks; }
    TweenEngine& tweens() { return *_tweens; }
    Content& content() { return *_content; }
    SceneManager& scenes() { return *_scenes; }

    // Objects. A new object is a scene root unless a parent is given.
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Deep copy of a tree (components through their field lists, links inside the tree remapped
    // into the copy). The copy keeps the source's local placement under the parent.
    Object* Instantiate(const Object& source, Object* parent = nullptr);
    Object* Instantiate(const Object& source, Object* parent, Vector3 worldPosition, Quaternion worldRotation);
    void Destroy(Object* obj);
    void Destroy(Component* c);
    // At once, hooks included; for loaders and teardown, never from game code mid-frame.
    void DestroyImmediate(Object* obj) { if (obj) destroyNow(obj); }
    // Scene roots survive the next scene loads.
    void DontDestroyOnLoad(Object* obj);

    const std::vector<std::unique_ptr<Object>>& roots() const { return _roots; }
    // Searches by type over the loaded scenes: components on effectively active objects, in
    // tree order (roots, then depth first in child order, components in order). The answer for
    // a type is kept until the tree changes (see structureVersion), so per-frame callers do
    // not walk the whole tree.
    template <class T>
    T* FindObjectOfType() const {
        const std::vector<Component*>& all = objectsOfType<T>();
        return all.empty() ? nullptr : static_cast<T*>(all.front());
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        const std::vector<Component*>& all = objectsOfType<T>();
        std::vector<T*> out;
        out.reserve(all.size());
        for (Component* c : all) out.push_back(static_cast<T*>(c));
        return out;
    }
    // root.GetComponentsInChildren<T>() (the same rule and order), kept like the searches above
    // until the tree changes: for per-frame callers that look below the same object each frame.
    template <class T>
    std::vector<T*> ComponentsInChildren(const Object& root) const {
        if (_childSearchCache.size() > 4096) _childSearchCache.clear();  // roots come and go
        SearchCache& cache = _childSearchCache[{&root, std::type_index(typeid(T))}];
        if (cache.version != _structureVersion) {
            cache.version = _structureVersion;
            cache.found.clear();
            root.visitDepthFirst(false, [&](const Object& o) {
                o.ForEachComponent<T>([&](T* t) { cache.found.push_back(t); });
                return true;
            });
        }
        std::vector<T*> out;
        out.reserve(cache.found.size());
        for (Component* c : cache.found) out.push_back(static_cast<T*>(c));
        return out;
    }
    // Bumped by every change that can change a search's answer: objects created, destroyed,
    // re-parented or (de)activated, components added or queued for destruction.
    uint64_t structureVersion() const { return _structureVersion; }
    // Object by path from a root, "Root/Child"; inactive ones too.
    Object* FindByPath(std::string_view path) const;

    // Systems, in the order they were added.
    template <class T, class... Args>
    T* AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = s.get();
        _systemIndex[std::type_index(typeid(T))] = raw;
        _systems.push_back(std::move(s));
        return raw;
    }
    template <class T>
    T* system() const {
        auto it = _systemIndex.find(std::type_index(typeid(T)));
        return it == _systemIndex.end() ? nullptr : static_cast<T*>(it->second);
    }

    // The world's one T (any default-constructible type), made at first use and destroyed with
    // the world: after its objects and systems, so destroy hooks may still reach it; latest
    // made first.
    template <class T>
    T& Context() {
        const size_t slot = contextSlot<T>();
        if (slot >= _contextIndex.size()) _contextIndex.resize(slot + 1, nullptr);
        if (!_contextIndex[slot]) {
            auto held = std::make_unique<ContextHolder<T>>();
            held->slot = slot;
            _contextIndex[slot] = &held->value;
            _contexts.push_back(std::move(held));
        }
        return *static_cast<T*>(_contextIndex[slot]);
    }

    // One frame of realDelta seconds (the headless loop passes exactly 1/60).
    void Frame(float realDelta);
    // Application pause and resume reach every component on an active object.
    void SendApplicationPause(bool paused);

    // The hidden inactive holder of loaded resources (templates); never searched or started.
    Object* assetRoot() const { return _assetRoot; }
    // Scene the next created roots belong to.
    void setCurrentSceneName(std::string n) { _currentScene = std::move(n); }
    const std::string& currentSceneName() const { return _currentScene; }
    void DestroySceneRoots();  // every root not kept across loads goes, at the end of the frame

    size_t objectCount() const { return _objectCount; }

private:
    friend class Object;
    friend class Component;
    struct ContextBase {
        virtual ~ContextBase() = default;
        size_t slot = 0;
    };
    template <class T>
    struct ContextHolder final : ContextBase {
        T value{};
    };
    // A small number per type, the same in every world (types are numbered at first use).
    static size_t nextContextSlot();
    template <class T>
    static size_t contextSlot() {
        static const size_t slot = nextContextSlot();
        return slot;
    }
    struct SearchCache {
        uint64_t version = ~uint64_t(0);
        std::vector<Component*> found;
    };
    template <class T>
    const std::vector<Component*>& objectsOfType() const {
        SearchCache& cache = _searchCache[std::type_index(typeid(T))];
        if (cache.version == _structureVersion) return cache.found;
        cache.version = _structureVersion;
        cache.found.clear();
        for (auto& r : _roots) {
            if (!r->activeInHierarchy()) continue;
            r->visitDepthFirst(false, [&](const Object& o) {
                o.ForEachComponent<T>([&](T* t) { cache.found.push_back(t); });
                return true;
            });
        }
        return cache.found;
    }
    void structureChanged() { ++_structureVersion; }
    void registerObject(Object* o);
    void unregisterObject(Object* o);
    void componentAwakened(Component* c);
    void queueStart(Component* c);
    void runStarts();
    void runHooks(uint32_t bit);
    void flushDestroyed();
    void destroyNow(Object* o);
    void destroyComponentNow(Component* c);
    void adoptRoot(std::unique_ptr<Object> o);
    std::unique_ptr<Object> detachFromParent(Object* o);
    Object* cloneUnderAssets(const Object& source);
    Object* cloneTree(const Object& src, Object* parent, std::vector<std::pair<const void*, void*>>& map,
                      std::vector<std::pair<Component*, const Component*>>& pairs);

    // First, so that it goes last whatever the destructor's steps.
    std::vector<std::unique_ptr<ContextBase>> _contexts;  // in the order made
    std::vector<void*> _contextIndex;                     // by slot; null when not made yet
    HandleTable& _handles = HandleTable::Acquire();  // given back last (see ~World)
    Time _time;
    std::unique_ptr<TaskScheduler> _tasks;
    std::unique_ptr<TweenEngine> _tweens;
    std::unique_ptr<Content> _content;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<std::unique_ptr<System>> _systems;
    std::unordered_map<std::type_index, System*> _systemIndex;
    std::vector<std::unique_ptr<Object>> _roots;
    Object* _assetRoot = nullptr;
    std::unique_ptr<Object> _assetHolder;
    std::string _currentScene = "Main";

    std::vector<Ref<Component>> _startQueue;
    std::vector<Component*> _hooked;  // started components, in start order (nulls are removed)
    bool _hookedDirty = false;
    std::vector<Ref<Object>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    double _fixedAccumulator = 0;
    uint64_t _orderCounter = 0;
    size_t _objectCount = 0;
    uint64_t _structureVersion = 0;
    mutable std::unordered_map<std::type_index, SearchCache> _searchCache;
    struct ChildSearchKey {
        const Object* root;
        std::type_index type;
        bool operator==(const ChildSearchKey& o) const { return root == o.root && type == o.type; }
    };
    struct ChildSearchHash {
        size_t operator()(const ChildSearchKey& k) const {
            return std::hash<const void*>()(k.root) ^ (k.type.hash_code() * 31);
        }
    };
    // Keyed by the object searched from; an entry of a destroyed object is never read again
    // (its version is stale) and goes when the table is cleared.
    mutable std::unordered_map<ChildSearchKey, SearchCache, ChildSearchHash> _childSearchCache;
};

template <class T>
Ref<T>::Ref(T* target) {
    if (!target) return;
    if constexpr (std::is_base_of_v<Component, T>) {
        const Component* c = target;
        *static_cast<RefBase*>(this) = RefBase(&c->object().world().handles(), c->slot());
    } else {
        *static_cast<RefBase*>(this) = RefBase(&target->world().handles(), target->slot());
    }
}

inline World& Component::world() const { return _object->world(); }

template <class T>
void Async<T>::Forget(World& world, Object* owner) {
    if (!_h) return;
    auto h = release();
    world.tasks().Adopt(h, h.promise(), TaskPhase::Task,
                        owner ? TaskScheduler::Bind::OwnerAlive : TaskScheduler::Bind::None, owner);
}

}  // namespace engine
