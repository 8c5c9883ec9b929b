// The scene and object model: objects in a transform tree with active flags, components with
// their hooks, searches, deferred destruction and weak handles.
//
// Rules callers rely on:
// - Awake runs inside the call that creates, clones or adds when the object is effectively
//   active; under an inactive parent it waits until the object first becomes effectively active.
//   OnEnable/OnDisable run on every change of the effective flag (and of a component's enabled).
// - Start runs once, at the next frame's start step, never inside the creating call. Update,
//   FixedUpdate and LateUpdate reach a component only after its Start, in the order the
//   components started.
// - Destroy is deferred to the end of the frame: until then the object is there and found by
//   searches; after it every Ref to it reads as gone. Destroying twice is harmless.
// - "InChildren" searches visit the object and all below it depth first in child order, skip
//   an object whose own flag is off (with all below it), and ignore the flags of the object
//   searched from and its ancestors. includeInactive skips nothing.
// - FindObjectsOfType takes components on effectively active objects of the loaded scenes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/fields.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace engine {

class World;
class Object;
class Collider;
struct Collision;
struct PointerEvent;
template <class T>
class Async;
using Task = Async<void>;

// One address per component class: lookups by an exact (final) class compare it instead of
// paying for dynamic_cast.
struct ComponentTypeTag {
    char unused = 0;
};

// Declares the class's name for content and the empty instance that cloning fills.
#define ENGINE_COMPONENT(Type)                                                            \
public:                                                                                   \
    static constexpr std::string_view kTypeName = #Type;                                  \
    std::string_view typeName() const override { return kTypeName; }                     \
    static const ::engine::ComponentTypeTag* staticTypeTag() {                            \
        static const ::engine::ComponentTypeTag tag;                                      \
        return &tag;                                                                      \
    }                                                                                     \
    const ::engine::ComponentTypeTag* typeTag() const override { return staticTypeTag(); } \
    std::unique_ptr<::engine::Component> createEmpty() const override {                   \
        return std::make_unique<Type>();                                                  \
    }                                                                                     \
                                                                                          \
private:

// A final component class that declares its own tag (an inherited one would match its base).
// Interfaces that components implement have none, and are looked up by dynamic_cast.
template <class T>
concept HasOwnTypeTag = std::is_final_v<T> && requires { T::staticTypeTag(); } &&
                        std::is_same_v<decltype(&T::typeTag), const ComponentTypeTag* (T::*)() const>;

enum HookBits : uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
};

// Meaning checks of designer data (links set, speeds above 0, ...), run by the content check.
class Validation {
public:
    void Error(std::string_view field, std::string_view message) {
        errors.push_back(where + ": " + std::string(field) + ": " + std::string(message));
    }
    std::string where;  // file and object path, set by the checker
    std::vector<std::string> errors;
};

// Handle of a timed routine started on a component.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual std::string_view typeName() const = 0;
    virtual const ComponentTypeTag* typeTag() const { return nullptr; }
    virtual std::unique_ptr<Component> createEmpty() const = 0;
    // The designer fields, listed once for loading, cloning and validation.
    virtual void Fields(FieldVisitor&) {}
    virtual void Validate(Validation&) const {}

    Object& object() const { return *_object; }
    World& world() const;
    bool enabled() const { return _enabled; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool started() const { return _started; }
    // Only before the component is added to an object (loading sets the designer's flag).
    void setEnabledBeforeAttach(bool on) { _enabled = on; }

    // Hooks. The per-frame defaults unsubscribe the component the first time they run,
    // so only components that override them cost anything per frame.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { _hooks &= ~kHookUpdate; }
    virtual void LateUpdate() { _hooks &= ~kHookLateUpdate; }
    virtual void FixedUpdate() { _hooks &= ~kHookFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnApplicationPause(bool) {}

    // Timed routines: bound to this component's object; deactivating or destroying the
    // object ends them at their current wait. Refused (and logged) on an inactive object.
    RoutineHandle StartRoutine(Task task);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;
    SlotId slot() const { return _slot; }

private:
    friend class Object;
    friend class World;
    Object* _object = nullptr;
    SlotId _slot;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _inFrameLists = false;
    bool _destroyQueued = false;
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable
    uint32_t _hooks = kHookUpdate | kHookLateUpdate | kHookFixedUpdate;
    uint64_t _order = 0;
    int64_t _startFrame = 0;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    World& world() const { return *_world; }
    SlotId slot() const { return _slot; }

    const std::string& name() const { return _name; }
    void setName(std::string n) { _name = std::move(n); }
    const std::string& tag() const { return _tag; }
    void setTag(std::string t) { _tag = std::move(t); }
    bool CompareTag(std::string_view t) const { return _tag == t; }
    int layer() const { return _layer; }
    void setLayer(int l);

    // Activation.
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool on);
    bool destroyQueued() const { return _destroyQueued; }
    bool dontDestroyOnLoadFlag() const { return _dontDestroyOnLoad; }
    // Increases each time the object stops being effectively active; routines use it.
    uint64_t deactivations() const { return _deactivations; }

    // Hierarchy.
    Object* parent() const { return _parent; }
    size_t childCount() const { return _children.size(); }
    Object* child(size_t i) const { return _children[i].get(); }
    // Child by path "A/B/C" below this object (any activation).
    Object* Find(std::string_view path) const;
    // Moves the object under a new parent (nullptr: a scene root). With worldPositionStays
    // the world placement is kept, otherwise the local one.
    void SetParent(Object* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    bool IsChildOf(const Object* ancestor) const;
    std::string path() const;  // names from the root, "/"-separated

    // Transform: local values as stored; world values derived through the parents.
    Vector3 localPosition() const { return _localPosition; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return _localRotation; }
    void setLocalRotation(Quaternion q);
    // Euler angles read back exactly as set; after a quaternion is set they are derived.
    Vector3 localEulerAngles() const;
    void setLocalEulerAngles(Vector3 e);
    Vector3 localScale() const { return _localScale; }
    void setLocalScale(Vector3 s);
    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const;
    void setEulerAngles(Vector3 e);
    Vector3 lossyScale() const;
    Matrix4 localToWorld() const;
    Matrix4 worldToLocal() const { return localToWorld().inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorld().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocal().MultiplyPoint(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    Component* AddComponentInstance(std::unique_ptr<Component> c) {
        Component* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    // Component lookups allocate nothing; the vector-returning forms are for callers that keep
    // the list (ForEachComponent walks without one).
    template <class T>
    static T* As(Component* c) {
        if constexpr (HasOwnTypeTag<T>)
            return c->typeTag() == T::staticTypeTag() ? static_cast<T*>(c) : nullptr;
        else if constexpr (std::is_same_v<T, Component>)
            return c;
        else
            return dynamic_cast<T*>(c);
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (T* t = As<T>(c.get()); t && !c->_destroyQueued) return t;
        return nullptr;
    }
    // fn(T*) for each component of class T, in component order (the list may not change meanwhile).
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const {
        for (auto& c : _components)
            if (T* t = As<T>(c.get()); t && !c->_destroyQueued) fn(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&](T* t) { out.push_back(t); });
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visitDepthFirst(includeInactive, [&](const Object& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visitDepthFirst(includeInactive, [&](const Object& o) {
            o.ForEachComponent<T>([&](T* t) { out.push_back(t); });
            return true;
        });
        return out;
    }
    // Nearest at or above this object (any activation).
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    size_t componentCount() const { return _components.size(); }
    Component* component(size_t i) const { return _components[i].get(); }

    // The search order of the "InChildren" rules; fn returns false to stop.
    template <class Fn>
    void visitDepthFirst(bool includeInactive, Fn&& fn) const {
        visitImpl(includeInactive, true, fn);
    }

private:
    friend class World;
    friend class Component;
    Object(World& world, std::string name);
    void attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive, bool runHooks);
    template <class Fn>
    bool visitImpl(bool includeInactive, bool isRoot, Fn& fn) const {
        if (!isRoot && !includeInactive && !_activeSelf) return true;
        if (!fn(*this)) return false;
        for (size_t i = 0; i < _children.size(); ++i)
            if (!_children[i]->visitImpl(includeInactive, false, fn)) return false;
        return true;
    }

    World* _world;
    SlotId _slot;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyQueued = false;
    bool _dontDestroyOnLoad = false;
    uint64_t _deactivations = 0;
    Object* _parent = nullptr;
    std::vector<std::unique_ptr<Object>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _scene;  // for roots: the scene that loaded them

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localEuler;
    bool _eulerValid = true;
    Vector3 _localScale = Vector3::one();
};

template <class T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}

}  // namespace engine

#include "platform/world.h"
