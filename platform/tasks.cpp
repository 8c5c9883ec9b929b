/*
 * Drives suspended coroutines: each wait is an entry in _waits, each task handed over is a root in
 * _roots, and Process resumes the waits that are due. Awaited tasks are not roots themselves; they
 * are found through their promise's parent chain and die with the root's frame. Resumed code can
 * add or end waits and roots, so entries are looked up by id or index, and dead waits are only
 * marked until Process sweeps them.
 */
#include "platform/tasks.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/world.h"

namespace engine {

namespace detail {
// The scheduler keeps raw pointers to this promise and its frame, so a frame destroyed in mid-wait
// must withdraw the wait or Process would resume freed memory.
PromiseBase::~PromiseBase() {
    if (pendingWait && scheduler) scheduler->Unregister(pendingWait);
}
}  // namespace detail

namespace {
// A wait counts as passed within this tolerance, so sums of frame times land on the frame
// that reaches the wait's length instead of one frame late.
constexpr double kTimeEpsilon = 1e-6;

std::string describe(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown failure";
    }
}
}  // namespace

TaskScheduler::~TaskScheduler() { KillAll(); }

void TaskScheduler::KillAll() {
    // Destroying a root destroys every frame it awaits; each unregisters its wait.
    while (!_roots.empty()) destroyRoot(_roots.back().id);
}

// The coroutine has already run up to its first wait or its end. One that has ended is logged if
// it failed, then destroyed, and gets id 0; otherwise the scheduler owns the frame.
uint64_t TaskScheduler::Adopt(std::coroutine_handle<> frame, detail::PromiseBase& promise, TaskPhase phase,
                              Bind bind, Object* owner, uint64_t ownerKey) {
    if (frame.done()) {
        if (promise.error) Log::Error("Task failed: " + describe(promise.error));
        frame.destroy();
        return 0;
    }
    Root r;
    r.id = _nextRoot++;
    r.frame = frame;
    r.promise = &promise;
    r.phase = phase;
    // With no owner the binding must be None, or rootStillWanted would take the empty reference
    // for a destroyed owner and end the task.
    r.bind = owner ? bind : Bind::None;
    r.owner = Ref<Object>(owner);
    // Remembers the owner's deactivation count, so a routine also ends when its object went
    // inactive and active again between two checks: 3 stored here against 4 later is a mismatch.
    r.epoch = owner ? owner->deactivations() : 0;
    r.ownerKey = ownerKey;
    promise.rootId = r.id;
    _roots.push_back(std::move(r));
    return _roots.back().id;
}

// Binary search, valid because ids only grow and roots are appended. The pointer holds only until
// _roots next changes.
TaskScheduler::Root* TaskScheduler::findRoot(uint64_t id) {
    auto it = std::lower_bound(_roots.begin(), _roots.end(), id, [](const Root& r, uint64_t v) { return r.id < v; });
    return (it != _roots.end() && it->id == id) ? &*it : nullptr;
}

bool TaskScheduler::IsAlive(uint64_t id) const {
    auto it = std::lower_bound(_roots.begin(), _roots.end(), id, [](const Root& r, uint64_t v) { return r.id < v; });
    return it != _roots.end() && it->id == id && !it->killRequested;
}

TaskScheduler::Wait* TaskScheduler::findWait(uint64_t id) {
    auto it = std::lower_bound(_waits.begin(), _waits.end(), id, [](const Wait& w, uint64_t v) { return w.id < v; });
    return (it != _waits.end() && it->id == id) ? &*it : nullptr;
}

// Only the outermost task carries a rootId. The result is nullptr while the chain is still held by
// an Async object instead of the scheduler.
TaskScheduler::Root* TaskScheduler::rootOf(detail::PromiseBase* p) {
    while (p->parent) p = p->parent;
    return p->rootId ? findRoot(p->rootId) : nullptr;
}

bool TaskScheduler::rootStillWanted(const Root& r) const {
    if (r.killRequested) return false;
    switch (r.bind) {
        case Bind::None: return true;
        case Bind::OwnerAlive: return static_cast<bool>(r.owner);
        case Bind::OwnerActive: {
            Object* o = r.owner.get();
            return o && o->activeInHierarchy() && o->deactivations() == r.epoch;
        }
    }
    return true;
}

void TaskScheduler::Kill(uint64_t id) {
    Root* r = findRoot(id);
    if (!r) return;
    // A coroutine can't be destroyed while it executes, so the request is noted and finishIfDone
    // carries it out once resume() returns.
    if (r->running) {
        r->killRequested = true;
        return;
    }
    destroyRoot(id);
}

void TaskScheduler::KillOwnedBy(uint64_t key) {
    if (!key) return;
    // Ids rather than pointers, since each Kill can erase roots and shift the rest; an id that is
    // gone by then is ignored.
    std::vector<uint64_t> ids;
    for (auto& r : _roots)
        if (r.ownerKey == key) ids.push_back(r.id);
    for (uint64_t id : ids) Kill(id);
}

void TaskScheduler::destroyRoot(uint64_t id) {
    Root* r = findRoot(id);
    if (!r) return;
    std::coroutine_handle<> frame = r->frame;
    // Erase first: destroying the frame may run destructors that kill other roots.
    _roots.erase(_roots.begin() + (r - _roots.data()));
    frame.destroy();
}

// Called after a resume. The root was either killed meanwhile, is suspended at a new wait and
// stays, or has finished; a finished frame stays suspended at its end, so its error can still be
// read before it is destroyed.
void TaskScheduler::finishIfDone(uint64_t id) {
    Root* r = findRoot(id);
    if (!r) return;
    if (r->killRequested) {
        destroyRoot(id);
        return;
    }
    if (!r->frame.done()) return;
    const detail::PromiseBase& promise = *r->promise;
    if (promise.error) Log::Error("Task failed: " + describe(promise.error));
    destroyRoot(id);
}

uint64_t TaskScheduler::Register(std::coroutine_handle<> frame, detail::PromiseBase& promise, WaitSpec spec) {
    Wait w;
    w.id = _nextWait++;
    w.frame = frame;
    w.promise = &promise;
    w.start = clock(spec.base);
    w.spec = std::move(spec);
    w.frameNumber = _world.time().frameCount;
    w.live = true;
    promise.pendingWait = w.id;
    promise.scheduler = this;
    _waits.push_back(std::move(w));
    return _waits.back().id;
}

// Marks the entry without erasing it, because Process may be walking _waits by index.
void TaskScheduler::Unregister(uint64_t id) {
    if (Wait* w = findWait(id)) {
        w->live = false;
        w->promise = nullptr;
    }
}

double TaskScheduler::clock(TimeBase b) const {
    return b == TimeBase::Scaled ? _world.time().time : _world.time().realtimeSinceStartup;
}

size_t TaskScheduler::waitingCount() const {
    return static_cast<size_t>(std::count_if(_waits.begin(), _waits.end(), [](const Wait& w) { return w.live; }));
}

void TaskScheduler::Process(TaskPhase phase) {
    const int64_t frame = _world.time().frameCount;
    // Waits registered during this pass land beyond n and are left for a later call.
    const size_t n = _waits.size();
    for (size_t i = 0; i < n; ++i) {
        if (!_waits[i].live) continue;
        detail::PromiseBase* promise = _waits[i].promise;
        Root* root = rootOf(promise);
        // A chain without a root is stepped with the tasks.
        TaskPhase p = root ? root->phase : TaskPhase::Task;
        if (p != phase) continue;
        if (root && !rootStillWanted(*root)) {
            destroyRoot(root->id);
            continue;
        }
        if (_waits[i].spec.token.IsCancellationRequested()) {
            if (root) {
                destroyRoot(root->id);
            } else {
                // Nobody owns this chain: it stays suspended until its holder lets go.
                _waits[i].live = false;
                promise->pendingWait = 0;
            }
            continue;
        }
        // A wait begun in frame 10 can pass in frame 11 at the earliest, even with zero seconds.
        // Cancellation is tested above this, so it doesn't need the extra frame.
        if (_waits[i].frameNumber >= frame) continue;
        const Wait& w = _waits[i];
        bool due = false;
        switch (w.spec.kind) {
            case WaitSpec::Frame: due = true; break;
            // With start 2.0 and 0.5 seconds, a clock of 2.4999995 is already due: 0.4999995 plus
            // the tolerance reaches 0.5.
            case WaitSpec::Seconds: due = clock(w.spec.base) - w.start + kTimeEpsilon >= w.spec.seconds; break;
            case WaitSpec::Until: due = !w.spec.until || w.spec.until(); break;
        }
        // The condition may have ended the owner; check again before resuming.
        if (!_waits[i].live) continue;
        if (!due) continue;
        std::coroutine_handle<> h = _waits[i].frame;
        // Cleared before resuming, because the task may register its next wait inside resume();
        // clearing afterwards would wipe that new id.
        _waits[i].live = false;
        promise->pendingWait = 0;
        uint64_t rootId = root ? root->id : 0;
        if (root) root->running = true;
        // Runs to the next wait or to the end. A finishing inner task passes control straight to
        // the one awaiting it, so one resume can cover several levels.
        h.resume();
        if (rootId) {
            // Looked up again, as the resumed code may have adopted or ended roots and moved the
            // entries.
            if (Root* r = findRoot(rootId)) {
                r->running = false;
                finishIfDone(rootId);
            }
        }
    }
    // remove_if keeps the order of the remaining entries, which findWait's binary search depends
    // on.
    _waits.erase(std::remove_if(_waits.begin(), _waits.end(), [](const Wait& w) { return !w.live; }), _waits.end());
}

// Only prepares the wait: the clock is read in Register, when the result is awaited, not at this
// call.
WaitAwaiter Delay(World& world, double seconds, CancellationToken token, TimeBase base) {
    TaskScheduler::WaitSpec s;
    s.kind = TaskScheduler::WaitSpec::Seconds;
    s.base = base;
    s.seconds = seconds;
    s.token = std::move(token);
    return WaitAwaiter(world.tasks(), std::move(s));
}

WaitAwaiter DelayRealtime(World& world, double seconds, CancellationToken token) {
    return Delay(world, seconds, std::move(token), TimeBase::Real);
}

WaitAwaiter NextFrame(World& world, CancellationToken token) {
    TaskScheduler::WaitSpec s;
    s.kind = TaskScheduler::WaitSpec::Frame;
    s.token = std::move(token);
    return WaitAwaiter(world.tasks(), std::move(s));
}

// A condition that already holds lets the task continue without suspending. With a cancelled token
// that first test is skipped, so the wait is registered and Process ends the task.
WaitAwaiter WaitUntil(World& world, std::function<bool()> condition, CancellationToken token) {
    TaskScheduler::WaitSpec s;
    s.kind = TaskScheduler::WaitSpec::Until;
    s.until = std::move(condition);
    s.token = std::move(token);
    return WaitAwaiter(world.tasks(), std::move(s));
}

}  // namespace engine
