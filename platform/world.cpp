/*
 * Builds, copies, steps and tears down the object tree of a world. A parent's child list or _roots
 * owns each linked object, while queues and links hold handles that read as gone once a slot is
 * removed. Destroy and queueStart only fill queues; Frame empties them at set points, starts near
 * its beginning and destruction after drawing, so hooks in between work on a steadier tree. Copies
 * are assembled under the inactive asset holder, get their fields and links there, and are then
 * moved to their real parent. Tree changes bump a version number that cached searches compare with
 * their own.
 */
#include "platform/world.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include "platform/content.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/tween.h"

namespace engine {

namespace {

// Copies designer fields from a component of the same class, by the field's offset.
class CopyVisitor final : public FieldVisitor {
public:
    CopyVisitor(const Component* src, Component* dst)
        : _src(reinterpret_cast<const char*>(src)), _dst(reinterpret_cast<char*>(dst)) {}
    template <class T>
    const T& from(T& f) const {
        // The distance of f from the start of the copy is applied to the source: a field 40 bytes
        // into _dst is read 40 bytes into _src. This holds only when both components have the same
        // concrete class.
        return *reinterpret_cast<const T*>(_src + (reinterpret_cast<char*>(&f) - _dst));
    }
    void onBool(const char*, bool& v) override { v = from(v); }
    void onInt(const char*, int& v) override { v = from(v); }
    void onFloat(const char*, float& v) override { v = from(v); }
    void onDouble(const char*, double& v) override { v = from(v); }
    void onString(const char*, std::string& v) override { v = from(v); }
    void onVector2(const char*, Vector2& v) override { v = from(v); }
    void onVector3(const char*, Vector3& v) override { v = from(v); }
    void onColor(const char*, Color& v) override { v = from(v); }
    void onEnum(const char*, int& v, std::span<const char* const>) override { v = from(v); }
    void onRef(const char*, RefBase& v, const RefKind&) override { v = from(v); }
    void onList(const char*, ListAccess& l) override {
        // No element type is known here, so the access object receives the address of the matching
        // source list and does the assignment itself.
        l.assignFrom(_src + (static_cast<char*>(l.address()) - _dst));
    }
    void onStruct(const char*, StructAccess& s) override {
        s.assignFrom(_src + (static_cast<char*>(s.address()) - _dst));
    }

private:
    const char* _src;
    char* _dst;
};

// Points links that target the source tree at the matching parts of the copy.
class RemapVisitor final : public NullFieldVisitor {
public:
    RemapVisitor(const HandleTable& t, const std::unordered_map<const void*, void*>& m) : _t(t), _m(m) {}
    void onRef(const char*, RefBase& v, const RefKind& kind) override {
        void* target = v.raw();
        if (!target) return;
        auto it = _m.find(target);
        // A target outside the copied tree has no entry, so the copy keeps pointing at the same
        // object or component as the source does.
        if (it == _m.end()) return;
        // The map holds untyped pointers, so the kind of link decides which cast is valid.
        SlotId id = kind.toObject ? static_cast<Object*>(it->second)->slot()
                                  : static_cast<Component*>(it->second)->slot();
        v = RefBase(&_t, id);
    }

private:
    const HandleTable& _t;
    const std::unordered_map<const void*, void*>& _m;
};

}  // namespace

World::World()
    : _tasks(std::make_unique<TaskScheduler>(*this)),
      _tweens(std::make_unique<TweenEngine>(*this)),
      _content(std::make_unique<Content>(*this)),
      _scenes(std::make_unique<SceneManager>(*this)) {
    _assetHolder.reset(new Object(*this, "<assets>"));
    _assetRoot = _assetHolder.get();
    _assetRoot->_activeSelf = false;
}

World::~World() {
    // Tasks first: their frames may hold handles and callbacks into the objects. The scheduler
    // itself stays until the objects are gone, since their destroy hooks may still use it.
    _tasks->KillAll();
    // Tweens are stopped before the first object goes. The loop below takes the last root anew
    // each time, because a destroy hook may itself change the list.
    _tweens->KillAll();
    while (!_roots.empty()) destroyNow(_roots.back().get());
    destroyNow(_assetRoot);
    _assetHolder.reset();
    _tasks.reset();
    _systems.clear();
    _systemIndex.clear();
    // Unlisted before it goes: a state whose destructor reaches another gone one gets a new one.
    while (!_contexts.empty()) {
        std::unique_ptr<ContextBase> last = std::move(_contexts.back());
        _contexts.pop_back();
        _contextIndex[last->slot] = nullptr;
    }
    // Last: every handle to this world's objects now reads as gone, wherever it is kept.
    HandleTable::Release(_handles);
}

// The counter is shared by the whole process and atomic, since worlds on different threads may
// number new types at the same moment. The first type gets 0, the next 1.
size_t World::nextContextSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

void World::registerObject(Object* o) {
    structureChanged();
    // Ref builds its handle from this slot, so an object must be registered before anything can
    // link to it.
    o->_slot = _handles.Add(o);
    ++_objectCount;
}

void World::unregisterObject(Object* o) {
    structureChanged();
    _handles.Remove(o->_slot);
    --_objectCount;
}

Object* World::CreateObject(std::string name, Object* parent) {
    std::unique_ptr<Object> o(new Object(*this, std::move(name)));
    Object* raw = o.get();
    if (parent) {
        raw->_parent = parent;
        parent->_children.push_back(std::move(o));
        // Activity is worked out only after linking, from the parent's effective state, so an
        // object made under an inactive parent starts out inactive. A root has nothing above it
        // and passes true.
        raw->refreshActive(parent->_activeInHierarchy, true);
    } else {
        adoptRoot(std::move(o));
        raw->refreshActive(true, true);
    }
    return raw;
}

void World::adoptRoot(std::unique_ptr<Object> o) {
    structureChanged();
    o->_parent = nullptr;
    // A root belongs to the scene that is current when it becomes a root.
    o->_scene = _currentScene;
    _roots.push_back(std::move(o));
}

// Hands ownership to the caller, so dropping the result destroys the object and its subtree.
// Returns null when the object is not in the list it should be in.
std::unique_ptr<Object> World::detachFromParent(Object* o) {
    structureChanged();
    std::vector<std::unique_ptr<Object>>& list = o->_parent ? o->_parent->_children : _roots;
    // The asset holder has no parent but is not listed in _roots either; it is owned by its own
    // pointer.
    if (!o->_parent && o == _assetRoot) return std::move(_assetHolder);
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == o) {
            std::unique_ptr<Object> self = std::move(*it);
            list.erase(it);
            o->_parent = nullptr;
            return self;
        }
    }
    return nullptr;
}

// Copies the shape of the tree and the objects' own state, but leaves component fields at their
// defaults. Each source part is recorded with its copy in map, and each component pair in pairs,
// so that cloneUnderAssets can fill the fields once every possible link target exists.
Object* World::cloneTree(const Object& src, Object* parent, std::vector<std::pair<const void*, void*>>& map,
                         std::vector<std::pair<Component*, const Component*>>& pairs) {
    std::unique_ptr<Object> o(new Object(*this, src._name));
    Object* dst = o.get();
    dst->_tag = src._tag;
    dst->_layer = src._layer;
    dst->_activeSelf = src._activeSelf;
    dst->_localPosition = src._localPosition;
    dst->_localRotation = src._localRotation;
    dst->_localEuler = src._localEuler;
    dst->_eulerValid = src._eulerValid;
    dst->_localScale = src._localScale;
    dst->_parent = parent;
    parent->_children.push_back(std::move(o));
    map.emplace_back(&src, dst);
    for (auto& c : src._components) {
        // Parts waiting for destruction are left out. They get no map entry either, so a link to
        // one still refers to the original.
        if (c->_destroyQueued) continue;
        std::unique_ptr<Component> copy = c->createEmpty();
        copy->_enabled = c->_enabled;
        Component* raw = copy.get();
        dst->attach(std::move(copy));  // dst is under the inactive holder: no hooks yet
        map.emplace_back(c.get(), raw);
        pairs.emplace_back(raw, c.get());
    }
    for (auto& ch : src._children) {
        if (ch->_destroyQueued) continue;
        cloneTree(*ch, dst, map, pairs);
    }
    return dst;
}

Object* World::Instantiate(const Object& source, Object* parent) {
    Object* copy = cloneUnderAssets(source);
    // Leaving the inactive holder is the last step, so activation meets a copy whose fields and
    // links are complete. A null parent makes it a root.
    copy->SetParent(parent, false);
    return copy;
}

Object* World::Instantiate(const Object& source, Object* parent, Vector3 worldPosition, Quaternion worldRotation) {
    // Placed while still inactive, so that creation steps see the final placement.
    Object* copy = cloneUnderAssets(source);
    // World placement is converted into the parent's space: under an unrotated, unscaled parent at
    // (10, 0, 0), a world position of (12, 0, 0) becomes (2, 0, 0) locally.
    copy->_localPosition = parent ? parent->worldToLocal().MultiplyPoint(worldPosition) : worldPosition;
    copy->setLocalRotation(parent ? parent->rotation().inverse() * worldRotation : worldRotation);
    copy->SetParent(parent, false);
    return copy;
}

Object* World::cloneUnderAssets(const Object& source) {
    std::vector<std::pair<const void*, void*>> mapList;
    std::vector<std::pair<Component*, const Component*>> pairs;
    mapList.reserve(64);
    Object* copy = cloneTree(source, _assetRoot, mapList, pairs);
    std::unordered_map<const void*, void*> map(mapList.begin(), mapList.end());
    RemapVisitor remap(_handles, map);
    for (auto& [dst, src] : pairs) {
        CopyVisitor copier(src, dst);
        // Copying comes first because it brings over the source's links, which the second pass
        // then redirects. In the other order the redirected links would be overwritten.
        dst->Fields(copier);
        dst->Fields(remap);
    }
    return copy;
}

void World::Destroy(Object* obj) {
    if (!obj || obj->_destroyQueued || obj == _assetRoot) return;
    // The flag keeps an object from being queued twice. Its components are not flagged, so their
    // hooks go on running until the queue is flushed.
    obj->_destroyQueued = true;
    _destroyObjects.emplace_back(obj);
}

void World::Destroy(Component* c) {
    if (!c || c->_destroyQueued) return;
    c->_destroyQueued = true;
    // A queued component counts as gone for searches at once, so cached answers must be dropped
    // now and not at the flush.
    structureChanged();
    _destroyComponents.emplace_back(c);
}

void World::DontDestroyOnLoad(Object* obj) {
    if (!obj) return;
    while (obj->_parent && obj->_parent != _assetRoot) obj = obj->_parent;
    // Only roots are checked for this flag, hence the climb. It stops below the asset holder, so
    // marking part of a template marks that template's top object.
    obj->_dontDestroyOnLoad = true;
}

void World::DestroySceneRoots() {
    for (auto& r : _roots)
        if (!r->_dontDestroyOnLoad) Destroy(r.get());
}

Object* World::FindByPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : _roots) {
        if (r->_name != first) continue;
        if (slash == std::string_view::npos) return r.get();
        // For "A/B/C" the root must be named A and "B/C" is searched below it. If that fails,
        // later roots with the same name are tried too.
        if (Object* o = r->Find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

void World::queueStart(Component* c) {
    if (c->_startQueued || c->_started) return;
    c->_startQueued = true;
    // The frame number lets runStarts tell earlier entries from those added during the current
    // frame.
    c->_startFrame = _time.frameCount;
    _startQueue.emplace_back(c);
}

void World::runStarts() {
    if (_startQueue.empty()) return;
    std::vector<Ref<Component>> queue;
    // The queue is swapped out first, so components queued by a Start call land in a fresh list
    // and wait for a later frame.
    queue.swap(_startQueue);
    for (auto& r : queue) {
        Component* c = r.get();
        if (!c) continue;
        // An entry queued in frame 5 is held back while the count is 5 and runs in frame 6.
        if (c->_startFrame >= _time.frameCount) {  // queued during this frame: next frame
            _startQueue.push_back(r);
            continue;
        }
        c->_startQueued = false;
        // A component that is inactive now is dropped, not kept. Its queued flag is already
        // cleared, so queueStart can accept it again later.
        if (c->_started || c->_destroyQueued || !c->isActiveAndEnabled()) continue;
        // Set before the call, so that being re-enabled inside Start cannot queue it a second
        // time.
        c->_started = true;
        c->Start();
        if (!c->_inFrameLists && c->_hooks != 0) {
            c->_inFrameLists = true;
            _hooked.push_back(c);
        }
    }
}

void World::runHooks(uint32_t bit) {
    // The length is fixed up front, so components appended during the pass wait for the next one.
    // Removal is put off until after the loop to keep the indices steady.
    size_t n = _hooked.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _hooked[i];
        if (!c || !(c->_hooks & bit) || !c->_enabled || !c->_object->_activeInHierarchy || c->_destroyQueued)
            continue;
        switch (bit) {
            case kHookUpdate: c->Update(); break;
            case kHookLateUpdate: c->LateUpdate(); break;
            case kHookFixedUpdate: c->FixedUpdate(); break;
            default: break;
        }
        // The entry is read again instead of using c, because the hook may have destroyed its
        // component, which leaves null here.
        if (_hooked[i] && _hooked[i]->_hooks == 0) _hookedDirty = true;
    }
    if (_hookedDirty) {
        for (Component*& c : _hooked)
            if (c && c->_hooks == 0) {
                c->_inFrameLists = false;
                c = nullptr;
            }
        _hooked.erase(std::remove(_hooked.begin(), _hooked.end(), nullptr), _hooked.end());
        _hookedDirty = false;
    }
}

void World::Frame(float realDelta) {
    // 1. time and input
    _time.unscaledDeltaTime = realDelta;
    // Scaled time drives the game clock and the fixed steps. With a time scale of 0 no time is
    // added for fixed steps, yet Update hooks still run each frame.
    _time.deltaTime = realDelta * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.realtimeSinceStartup += realDelta;
    ++_time.frameCount;
    for (auto& s : _systems) s->BeginFrame();
    _scenes->Update();
    // 2. start
    runStarts();
    // 3. fixed steps on scaled time; a small tolerance keeps exact multiples from slipping a frame
    _fixedAccumulator += _time.deltaTime;
    // A step that is zero, negative or tiny falls back to 0.02. At that step, frames of 1/60 s
    // give no fixed step in the first frame and one in each of the next five.
    const double step = _time.fixedDeltaTime > 1e-5f ? _time.fixedDeltaTime : 0.02;
    int steps = 0;
    // At most 16 steps run per frame, which is 0.32 s of scaled time at a step of 0.02.
    while (_fixedAccumulator + 1e-7 >= step && steps < 16) {
        _fixedAccumulator -= step;
        ++steps;
        _time.inFixedStep = true;
        _time.fixedTime += step;
        runHooks(kHookFixedUpdate);
        for (auto& s : _systems) s->FixedStep(static_cast<float>(step));
        _time.inFixedStep = false;
    }
    if (steps == 16) _fixedAccumulator = 0;  // spiral of death: drop the backlog
    // 4. tasks
    _tasks->Process(TaskPhase::Task);
    // 5. updates, then tweens
    runHooks(kHookUpdate);
    _tweens->Step();
    // 6. routines
    _tasks->Process(TaskPhase::Routine);
    // 7. late
    runHooks(kHookLateUpdate);
    for (auto& s : _systems) s->LateFrame();
    // 8. draw
    for (auto& s : _systems) s->Draw();
    // 9. destruction
    flushDestroyed();
    for (auto& s : _systems) s->EndFrame();
}

void World::SendApplicationPause(bool paused) {
    // Handles are gathered before any call, since a handler may change the tree; components
    // destroyed meanwhile are skipped. Disabled components are told as well.
    std::vector<Ref<Component>> targets;
    for (auto& r : _roots) {
        if (!r->activeInHierarchy()) continue;
        r->visitDepthFirst(false, [&](const Object& o) {
            for (auto& c : o._components) targets.emplace_back(c.get());
            return true;
        });
    }
    for (auto& t : targets)
        if (Component* c = t.get()) c->OnApplicationPause(paused);
}

void World::flushDestroyed() {
    // Destroy hooks may queue more, so the queues are drained again, up to 8 rounds. Whatever is
    // left stays queued for the next flush.
    for (int round = 0; round < 8 && (!_destroyComponents.empty() || !_destroyObjects.empty()); ++round) {
        std::vector<Ref<Component>> comps;
        comps.swap(_destroyComponents);
        for (auto& r : comps)
            if (Component* c = r.get()) destroyComponentNow(c);
        std::vector<Ref<Object>> objs;
        objs.swap(_destroyObjects);
        for (auto& r : objs)
            if (Object* o = r.get()) destroyNow(o);
    }
}

void World::destroyComponentNow(Component* c) {
    structureChanged();
    Object* o = c->_object;
    // OnDisable runs only if the component is currently marked enabled, and OnDestroy only if it
    // was awoken. The handle is removed after both, so links to the component still work inside
    // them.
    if (c->_enabledCalled) {
        c->_enabledCalled = false;
        c->OnDisable();
    }
    if (c->_awoken) c->OnDestroy();
    // Tasks are matched by the owner's address, so they must be killed before the memory is freed
    // and the address can be used again.
    if (_tasks) _tasks->KillOwnedBy(reinterpret_cast<uintptr_t>(c));
    if (c->_inFrameLists)
        for (Component*& h : _hooked)
            if (h == c) h = nullptr, _hookedDirty = true;
    _handles.Remove(c->_slot);
    for (auto it = o->_components.begin(); it != o->_components.end(); ++it)
        if (it->get() == c) {
            o->_components.erase(it);
            break;
        }
}

void World::destroyNow(Object* o) {
    structureChanged();
    // Disable hooks for what was active, then destroy hooks, then the handles, then memory.
    if (o->_activeInHierarchy) o->refreshActive(false, true);
    std::vector<Object*> all;
    o->visitDepthFirst(true, [&](const Object& x) {
        all.push_back(const_cast<Object*>(&x));
        return true;
    });
    // A search made by an OnDisable hook may have stored its answer under the earlier version, so
    // the version is bumped again.
    structureChanged();
    for (Object* x : all) {
        x->_destroyQueued = true;
        // The size is checked on every pass, because OnDestroy may add components to the same
        // object.
        for (size_t i = 0; i < x->_components.size(); ++i) {
            Component* c = x->_components[i].get();
            if (c->_awoken) c->OnDestroy();
        }
    }
    // Handles go only after every OnDestroy in the subtree has run, so those hooks can still reach
    // one another's objects.
    for (Object* x : all) {
        for (auto& c : x->_components) {
            if (_tasks) _tasks->KillOwnedBy(reinterpret_cast<uintptr_t>(c.get()));
            if (c->_inFrameLists)
                for (Component*& h : _hooked)
                    if (h == c.get()) h = nullptr, _hookedDirty = true;
            _handles.Remove(c->_slot);
        }
        unregisterObject(x);
    }
    if (_hookedDirty) {
        _hooked.erase(std::remove(_hooked.begin(), _hooked.end(), nullptr), _hooked.end());
        _hookedDirty = false;
    }
    // Taking the top object out of its owner's list and releasing it frees the whole subtree,
    // since parents own their children.
    std::unique_ptr<Object> owned = detachFromParent(o);
    owned.reset();
}

}  // namespace engine
