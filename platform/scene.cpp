/*
 * Carries activation, component hooks, parenting and transforms through the object tree. SetActive
 * and SetParent both end in refreshActive, which works out the effective flag from the parent's
 * and runs Awake, OnEnable and OnDisable down the tree; attach does the same for a single new
 * component. Start is never called here, only queued with the world. A parent owns its children
 * and components, and world transforms are computed through the parents on each call.
 */
#include "platform/scene.h"

#include "platform/log.h"
#include "platform/tasks.h"

namespace engine {

// ---- Component ----

bool Component::isActiveAndEnabled() const { return _enabled && _object && _object->_activeInHierarchy; }

// Needs an attached component. While the object is inactive or Awake hasn't run, only the flag
// changes, and refreshActive or attach acts on it later. _enabledCalled is set before the hook, so
// an OnEnable that disables its own component still gets the matching OnDisable.
void Component::setEnabled(bool on) {
    if (_enabled == on) return;
    _enabled = on;
    if (!_object->_activeInHierarchy || !_awoken || _destroyQueued) return;
    if (on && !_enabledCalled) {
        _enabledCalled = true;
        OnEnable();
        if (!_started) world().queueStart(this);
    } else if (!on && _enabledCalled) {
        _enabledCalled = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Task task) {
    if (!_object->_activeInHierarchy) {
        Log::Warning("Routine '" + std::string(typeName()) + "' couldn't be started because the object '" +
                     _object->name() + "' is inactive");
        return {};
    }
    // A finished task has nothing left to schedule, so the caller gets an empty handle, after a
    // log entry if it failed.
    if (task.done()) {
        if (task.failed()) {
            Log::Error("Routine of '" + std::string(typeName()) + "' on '" + _object->name() + "' failed");
        }
        return {};
    }
    // The scheduler takes over the coroutine here. The component's address is the owner key that
    // StopAllRoutines uses later, while the object is what the active binding refers to.
    auto h = task.release();
    uint64_t id = world().tasks().Adopt(h, h.promise(), TaskPhase::Routine, TaskScheduler::Bind::OwnerActive,
                                        _object, reinterpret_cast<uintptr_t>(this));
    return RoutineHandle{id};
}

void Component::StopRoutine(RoutineHandle& handle) {
    // Clearing the id makes a second stop with the same handle do nothing.
    if (handle.id) world().tasks().Kill(handle.id);
    handle.id = 0;
}

void Component::StopAllRoutines() { world().tasks().KillOwnedBy(reinterpret_cast<uintptr_t>(this)); }

// ---- Object ----

Object::Object(World& world, std::string name) : _world(&world), _name(std::move(name)) {
    _world->registerObject(this);
}

Object::~Object() {
    // Children go before this object's own components; member destruction alone would take the
    // components first.
    _children.clear();
    _components.clear();
}

void Object::setLayer(int l) { _layer = l; }

void Object::SetActive(bool on) {
    if (_activeSelf == on) return;
    _activeSelf = on;
    _world->structureChanged();
    // A root counts as having an active parent, except the asset root, which stays inactive with
    // everything below it whatever its own flag says.
    bool parentActive = _parent ? _parent->_activeInHierarchy : (this != _world->_assetRoot);
    refreshActive(parentActive, true);
}

void Object::refreshActive(bool parentActive, bool runHooks) {
    bool now = parentActive && _activeSelf;
    // If the effective flag stays the same, so do those of all descendants, and the walk can stop.
    // Switching on an object under an inactive parent ends here.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    _world->structureChanged();
    if (now) {
        // Index loops: hooks may add components or children.
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (c->_destroyQueued) continue;
            if (!c->_awoken) {
                // Marked before the call, so a hook that switches the object off and on again
                // can't run Awake twice. With runHooks false the component still counts as awoken.
                c->_awoken = true;
                if (runHooks) c->Awake();
                // The hook may have deactivated the object, and that nested call has already done
                // the disabling. Going on would enable the remaining components on an inactive
                // object.
                if (!_activeInHierarchy) return;
            }
            if (c->_enabled && !c->_enabledCalled) {
                c->_enabledCalled = true;
                if (runHooks) c->OnEnable();
                if (!c->_started) _world->queueStart(c);
                if (!_activeInHierarchy) return;
            }
        }
        for (size_t i = 0; i < _children.size(); ++i) {
            _children[i]->refreshActive(true, runHooks);
            if (!_activeInHierarchy) return;
        }
    } else {
        ++_deactivations;
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            // Only components whose OnEnable was marked as run get OnDisable, which keeps the two
            // paired.
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                if (runHooks) c->OnDisable();
            }
        }
        for (size_t i = 0; i < _children.size(); ++i) _children[i]->refreshActive(false, runHooks);
    }
}

void Object::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointer, slot and list entry are set before Awake, so the hook can already use
    // object() and find its own component.
    raw->_object = this;
    raw->_slot = _world->_handles.Add(static_cast<Component*>(raw));
    raw->_order = ++_world->_orderCounter;
    _components.push_back(std::move(c));
    _world->structureChanged();
    if (_activeInHierarchy) {
        raw->_awoken = true;
        raw->Awake();
        // Everything is checked again because Awake may have deactivated the object, disabled or
        // destroyed the component, or already caused OnEnable by toggling a flag.
        if (_activeInHierarchy && raw->_enabled && !raw->_destroyQueued && !raw->_enabledCalled) {
            raw->_enabledCalled = true;
            raw->OnEnable();
            if (!raw->_started) _world->queueStart(raw);
        }
    }
}

Object* Object::Find(std::string_view path) const {
    const Object* cur = this;
    // Takes one part per turn: "A/../B" goes down to A, back up, then to B. An empty path gives
    // this object, ".." above a root gives nullptr, and among children of the same name the first
    // wins.
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        if (part == ".") {
            next = cur;
        } else if (part == "..") {
            next = cur->_parent;
        } else {
            for (auto& ch : cur->_children)
                if (ch->_name == part) {
                    next = ch.get();
                    break;
                }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(cur);
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("SetParent: '" + _name + "' can't go under its own descendant '" + parent->_name + "'");
        return;
    }
    // Read before the move, since these values are derived through the old parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    std::unique_ptr<Object> self = _world->detachFromParent(this);
    _world->structureChanged();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(std::move(self));
    } else {
        _world->adoptRoot(std::move(self));
    }
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        if (_parent) {
            Vector3 ps = _parent->lossyScale();
            // Divides out the new parent's scale per axis: world 6 under a parent of 2 is stored
            // as 3. For a parent scale of almost zero the world value is stored undivided.
            auto safe = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
            _localScale = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
        } else {
            _localScale = ws;
        }
    }
    bool parentActive = _parent ? _parent->_activeInHierarchy : true;
    // Hooks run only if the move changes the effective flag; going from one active parent to
    // another runs none.
    refreshActive(parentActive, true);
}

int Object::siblingIndex() const {
    if (!_parent) return 0;
    for (size_t i = 0; i < _parent->_children.size(); ++i)
        if (_parent->_children[i].get() == this) return static_cast<int>(i);
    return 0;
}

bool Object::IsChildOf(const Object* ancestor) const {
    // The walk starts at the object itself, so an object counts as its own child.
    for (const Object* o = this; o; o = o->_parent)
        if (o == ancestor) return true;
    return false;
}

std::string Object::path() const {
    // The asset root's name is left out of the path.
    if (!_parent || _parent == _world->_assetRoot) return _name;
    return _parent->path() + "/" + _name;
}

void Object::setLocalPosition(Vector3 p) { _localPosition = p; }
void Object::setLocalRotation(Quaternion q) {
    _localRotation = q.normalized();
    _eulerValid = false;
}
Vector3 Object::localEulerAngles() const { return _eulerValid ? _localEuler : _localRotation.eulerAngles(); }
void Object::setLocalEulerAngles(Vector3 e) {
    // Kept beside the quaternion because the conversion loses the form: a yaw of 370 reads back as
    // 370 until setLocalRotation drops it.
    _localEuler = e;
    _eulerValid = true;
    _localRotation = Quaternion::Euler(e);
}
void Object::setLocalScale(Vector3 s) { _localScale = s; }

Vector3 Object::position() const {
    return _parent ? _parent->localToWorld().MultiplyPoint(_localPosition) : _localPosition;
}
void Object::setPosition(Vector3 p) {
    _localPosition = _parent ? _parent->worldToLocal().MultiplyPoint(p) : p;
}
Quaternion Object::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }
void Object::setRotation(Quaternion q) {
    // Solves parent * local = q for local, the reverse of rotation().
    setLocalRotation(_parent ? _parent->rotation().inverse() * q : q);
}
Vector3 Object::eulerAngles() const {
    // Under an unrotated parent, world and local angles are equal, so the angles come back as they
    // were set.
    if (!_parent || _parent->rotation() == Quaternion::identity()) return localEulerAngles();
    return rotation().eulerAngles();
}
void Object::setEulerAngles(Vector3 e) {
    if (!_parent || _parent->rotation() == Quaternion::identity()) {
        setLocalEulerAngles(e);
        return;
    }
    setRotation(Quaternion::Euler(e));
}
Vector3 Object::lossyScale() const {
    return _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}
Matrix4 Object::localToWorld() const {
    Matrix4 local = Matrix4::TRS(_localPosition, _localRotation, _localScale);
    // The local matrix is on the right, so a point is placed by this object first and then by its
    // ancestors.
    return _parent ? _parent->localToWorld() * local : local;
}

}  // namespace engine
