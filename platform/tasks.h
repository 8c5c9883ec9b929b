// Timed routines and async tasks on C++20 coroutines, stepped by the frame loop.
//
// Rules callers rely on:
// - An Async starts at once (it runs inside the call until its first wait) and is
//   [[nodiscard]]: destroying the Async object ends a task that has not finished, silently.
//   Forget() hands it to the scheduler; StartRoutine() (on a component) makes it a routine.
// - Tasks resume in the frame's task step; routines in the routine step, later in the frame.
// - A wait of t seconds completes at the first frame whose clock (scaled or real) has passed t
//   since the wait began; every wait, a zero one included, takes at least one frame.
//   WaitUntil tests its condition at once and then once per frame.
// - A wait whose token is cancelled ends its task and every task awaiting it, silently: the
//   frames are destroyed and nothing after the wait runs.
// - A routine ends at its current wait when its object is deactivated or destroyed, or when it
//   is stopped by its handle; a task given an owner ends when the owner is destroyed.
// - A failure (exception) in a task awaited by another is rethrown in the awaiting one; in a
//   forgotten task or a routine it is logged and ends that task only.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/handle.h"

namespace engine {

class World;
class Object;
class TaskScheduler;

// Shared cancellation flag. A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return _flag && *_flag; }
    bool canBeCancelled() const { return _flag != nullptr; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<bool> f) : _flag(std::move(f)) {}
    std::shared_ptr<bool> _flag;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : _flag(std::make_shared<bool>(false)) {}
    void Cancel() { *_flag = true; }
    bool IsCancellationRequested() const { return *_flag; }
    CancellationToken Token() const { return CancellationToken(_flag); }

private:
    std::shared_ptr<bool> _flag;
};

namespace detail {

struct PromiseBase {
    PromiseBase* parent = nullptr;           // the task that awaits this one
    std::coroutine_handle<> continuation;    // resumed when this one finishes
    TaskScheduler* scheduler = nullptr;      // where the pending wait is registered
    uint64_t pendingWait = 0;                // id of that wait, 0 when none
    uint64_t rootId = 0;                     // set when the scheduler owns this frame
    std::exception_ptr error;
    ~PromiseBase();

    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        FinalAwaiter() noexcept {}
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class T>
struct Promise;

}  // namespace detail

template <class T = void>
class [[nodiscard]] Async {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Async() = default;
    explicit Async(Handle h) : _h(h) {}
    Async(Async&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Async& operator=(Async&& o) noexcept {
        if (this != &o) {
            reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Async() { reset(); }

    bool valid() const { return static_cast<bool>(_h); }
    bool done() const { return !_h || _h.done(); }
    bool failed() const { return _h && _h.done() && _h.promise().error; }

    // Awaiting: the awaiting task resumes when this one finishes; a failure is rethrown.
    struct Awaiter {
        Handle h;
        explicit Awaiter(Handle handle) : h(handle) {}
        bool await_ready() const noexcept { return !h || h.done(); }
        template <class P>
        void await_suspend(std::coroutine_handle<P> awaiting) noexcept {
            h.promise().parent = &awaiting.promise();
            h.promise().continuation = awaiting;
        }
        T await_resume() {
            if (!h) {
                if constexpr (!std::is_void_v<T>) return T{};
                else return;
            }
            if (h.promise().error) std::rethrow_exception(h.promise().error);
            if constexpr (!std::is_void_v<T>) return std::move(*h.promise().value);
        }
    };
    Awaiter operator co_await() && { return Awaiter(_h); }
    Awaiter operator co_await() & { return Awaiter(_h); }

    // Fire and forget: the scheduler owns it from now on. With an owner, it ends when the
    // owner object is destroyed. A task that has already finished is only checked for failure.
    void Forget(World& world, Object* owner = nullptr);

    // For the scheduler: give up the frame.
    Handle release() { return std::exchange(_h, {}); }
    // For tests and synchronous callers: the result of a finished task.
    T result() const
        requires(!std::is_void_v<T>)
    {
        return *_h.promise().value;
    }

private:
    void reset() {
        if (_h) {
            _h.destroy();
            _h = {};
        }
    }
    Handle _h;
};

using Task = Async<void>;

namespace detail {

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Async<T> get_return_object() { return Async<T>(std::coroutine_handle<Promise>::from_promise(*this)); }
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct Promise<void> : PromiseBase {
    Async<void> get_return_object() { return Async<void>(std::coroutine_handle<Promise>::from_promise(*this)); }
    void return_void() {}
};

}  // namespace detail

enum class TimeBase { Scaled, Real };
enum class TaskPhase { Task, Routine };

// The scheduler of one world. Waits are checked in the order they began.
class TaskScheduler {
public:
    explicit TaskScheduler(World& world) : _world(world) {}
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    enum class Bind { None, OwnerAlive, OwnerActive };
    // Takes ownership of a suspended task. Returns its root id (0 if it had already finished).
    uint64_t Adopt(std::coroutine_handle<> frame, detail::PromiseBase& promise, TaskPhase phase, Bind bind,
                   Object* owner, uint64_t ownerComponentKey = 0);
    // Ends a root at its current wait (deferred to its next suspension when it is running).
    void Kill(uint64_t rootId);
    void KillOwnedBy(uint64_t ownerComponentKey);
    // Ends every root (world teardown); the scheduler stays usable.
    void KillAll();
    bool IsAlive(uint64_t rootId) const;

    // Registers a wait of the innermost suspended frame; returns the wait's id.
    struct WaitSpec {
        enum Kind { Frame, Seconds, Until } kind = Frame;
        TimeBase base = TimeBase::Scaled;
        double seconds = 0;
        std::function<bool()> until;
        CancellationToken token;
    };
    uint64_t Register(std::coroutine_handle<> frame, detail::PromiseBase& promise, WaitSpec spec);
    void Unregister(uint64_t waitId);

    // Resumes every due wait of the phase (the frame loop calls it once per phase per frame).
    void Process(TaskPhase phase);
    size_t waitingCount() const;
    size_t rootCount() const { return _roots.size(); }

private:
    struct Wait {
        uint64_t id;
        std::coroutine_handle<> frame;
        detail::PromiseBase* promise;
        WaitSpec spec;
        double start;
        int64_t frameNumber;
        bool live;
    };
    struct Root {
        uint64_t id;
        std::coroutine_handle<> frame;
        detail::PromiseBase* promise;
        TaskPhase phase;
        Bind bind;
        Ref<Object> owner;
        uint64_t epoch;
        uint64_t ownerKey;
        bool running = false;
        bool killRequested = false;
    };
    Root* findRoot(uint64_t id);
    Root* rootOf(detail::PromiseBase* p);
    bool rootStillWanted(const Root& r) const;
    void destroyRoot(uint64_t id);
    void finishIfDone(uint64_t id);
    Wait* findWait(uint64_t id);
    double clock(TimeBase b) const;

    World& _world;
    std::vector<Wait> _waits;       // sorted by id
    std::vector<Root> _roots;       // sorted by id
    uint64_t _nextWait = 1;
    uint64_t _nextRoot = 1;
};

// Awaitables. Each has a constructor (g++ 12 destroys aggregate-initialised awaitables twice).
class WaitAwaiter {
public:
    WaitAwaiter(TaskScheduler& s, TaskScheduler::WaitSpec spec) : _s(&s), _spec(std::move(spec)) {}
    bool await_ready() {
        if (_spec.kind == TaskScheduler::WaitSpec::Until && !_spec.token.IsCancellationRequested() &&
            _spec.until && _spec.until())
            return true;
        return false;
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        _s->Register(h, h.promise(), std::move(_spec));
    }
    void await_resume() const noexcept {}

private:
    TaskScheduler* _s;
    TaskScheduler::WaitSpec _spec;
};

WaitAwaiter Delay(World& world, double seconds, CancellationToken token = {},
                  TimeBase base = TimeBase::Scaled);
WaitAwaiter DelayRealtime(World& world, double seconds, CancellationToken token = {});
WaitAwaiter NextFrame(World& world, CancellationToken token = {});
WaitAwaiter WaitUntil(World& world, std::function<bool()> condition, CancellationToken token = {});

}  // namespace engine
