// Routines and async tasks: when waits end, what ends them, and what a cancellation does.
#include <gtest/gtest.h>

#include <vector>

#include "platform/log.h"
#include "platform/world.h"

using namespace engine;

namespace {

// Steps worlds by hand in frames of a sixtieth of a second and checks on which frame coroutines
// resume and what ends them early. The small coroutines below report progress through references
// to locals of the test, so those locals must live as long as the tasks do. A coroutine is started
// either detached with Forget, optionally bound to an owner, or as a routine on a component with
// StartRoutine. Timed waits then move on only when the test calls Frame.
constexpr float kFrame = 1.0f / 60.0f;

class Host final : public Component {
    ENGINE_COMPONENT(Host)
};

// Stores the number of the frame in which the wait ended, not a count of its own, so the caller
// can compare it directly with the expected frame.
Task countFrames(World& w, int& counter, double seconds, TimeBase base) {
    co_await Delay(w, seconds, {}, base);
    counter = static_cast<int>(w.time().frameCount);
}

// Has no end of its own, so it stops only when something outside ends it. The count goes up after
// the wait, so starting it leaves ticks at 0.
Task ticker(World& w, int& ticks) {
    for (;;) {
        co_await NextFrame(w);
        ++ticks;
    }
}

Task waitThenMark(World& w, CancellationToken t, bool& reached) {
    co_await Delay(w, 0.5, t);
    reached = true;
}

// The flag is set only after the wait has run its full length, which tells a finished wait from a
// cancelled one; the 5 reaches the caller through its co_await.
Async<int> inner(World& w, CancellationToken t, bool& innerDone) {
    co_await Delay(w, 0.5, t);
    innerDone = true;
    co_return 5;
}

Task outer(World& w, CancellationToken t, bool& innerDone, int& result) {
    result = co_await inner(w, t, innerDone);
}

// Waits a frame before throwing, so the exception comes up while the world runs a frame and not in
// the call that starts the task.
Task failing(World& w) {
    co_await NextFrame(w);
    throw std::out_of_range("index 3 is out of range");
}

}  // namespace

TEST(Waits, SecondsEndOnTheFrameThatReachesThemOnScaledAndRealTime) {
    struct Case {
        double seconds;
        float scale;
        TimeBase base;
        int frame;  // frame at which the wait ends (started at frame 0, before the first frame)
    };
    const Case cases[] = {
        {10.0 / 60.0, 1.0f, TimeBase::Scaled, 10},  // exact multiples don't slip a frame
        {1.0, 1.0f, TimeBase::Scaled, 60},
        {1.0, 0.1f, TimeBase::Scaled, 600},  // under slow motion a wait lasts 10 t of real time
        {1.0, 0.1f, TimeBase::Real, 60},
        {0.0, 1.0f, TimeBase::Scaled, 1},  // a zero wait takes one frame
        {0.001, 1.0f, TimeBase::Scaled, 1},
    };
    for (const Case& c : cases) {
        World w;
        w.time().timeScale = c.scale;
        int endedAt = -1;
        countFrames(w, endedAt, c.seconds, c.base).Forget(w);
        // The limit lies above the longest case, 600 frames. A wait that never ends leaves endedAt
        // at -1 and fails the check instead of looping for ever.
        for (int i = 0; i < 700 && endedAt < 0; ++i) w.Frame(kFrame);
        EXPECT_EQ(endedAt, c.frame) << "seconds " << c.seconds << " scale " << c.scale;
    }
}

TEST(Routines, EndWhenTheirObjectIsDeactivatedOrDestroyedAndNeverResume) {
    World w;
    Object* o = w.CreateObject("O");
    auto* h = o->AddComponent<Host>();
    int ticks = 0;
    h->StartRoutine(ticker(w, ticks));
    w.Frame(kFrame);
    w.Frame(kFrame);
    EXPECT_EQ(ticks, 2);
    o->SetActive(false);
    o->SetActive(true);  // back on before the next frame: the routine stays ended
    w.Frame(kFrame);
    w.Frame(kFrame);
    EXPECT_EQ(ticks, 2);

    // A second counter keeps the new routine apart from the ended one, and shows that the host can
    // start routines again once its object is active.
    int ticks2 = 0;
    h->StartRoutine(ticker(w, ticks2));
    w.Frame(kFrame);
    EXPECT_EQ(ticks2, 1);
    w.Destroy(o);
    w.Frame(kFrame);  // the routine step still sees it (destruction comes at the end)
    w.Frame(kFrame);
    EXPECT_EQ(ticks2, 2);
    EXPECT_EQ(w.tasks().rootCount(), 0u);
}

TEST(Routines, StopByHandleAndRefusedOnInactiveObject) {
    World w;
    Object* o = w.CreateObject("O");
    auto* h = o->AddComponent<Host>();
    int ticks = 0;
    RoutineHandle r = h->StartRoutine(ticker(w, ticks));
    EXPECT_TRUE(r);
    w.Frame(kFrame);
    h->StopRoutine(r);
    w.Frame(kFrame);
    EXPECT_EQ(ticks, 1);
    o->SetActive(false);
    // Starts capturing only now, so the single line counted below comes from the refused start.
    LogCapture log;
    int other = 0;
    EXPECT_FALSE(h->StartRoutine(ticker(w, other)));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(Cancellation, ACancelledWaitEndsTheTaskAndEveryTaskAwaitingItSilently) {
    World w;
    CancellationTokenSource cts;
    bool innerDone = false;
    int result = 0;
    bool plainReached = false;
    LogCapture log;
    // Two tasks share the token: this one waits through a nested task, the next waits on the delay
    // directly. Cancelling must end both chains.
    outer(w, cts.Token(), innerDone, result).Forget(w);
    waitThenMark(w, cts.Token(), plainReached).Forget(w);
    w.Frame(kFrame);
    cts.Cancel();
    // Sixty frames are one second, twice the wait, so a wait that had survived the cancellation
    // would have set its flag by now.
    for (int i = 0; i < 60; ++i) w.Frame(kFrame);
    EXPECT_FALSE(innerDone);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(plainReached);
    EXPECT_TRUE(log.lines().empty()) << "cancellation is not reported";
    EXPECT_EQ(w.tasks().rootCount(), 0u);
    EXPECT_EQ(w.tasks().waitingCount(), 0u);

    CancellationTokenSource fresh;
    outer(w, fresh.Token(), innerDone, result).Forget(w);
    // Half a second is 30 frames; one more is allowed for rounding.
    for (int i = 0; i < 31; ++i) w.Frame(kFrame);
    EXPECT_TRUE(innerDone);
    EXPECT_EQ(result, 5);
}

TEST(Tasks, OwnerBoundTaskEndsWithItsOwnerAndFailuresAreLoggedOnly) {
    World w;
    Object* owner = w.CreateObject("Owner");
    int ticks = 0;
    ticker(w, ticks).Forget(w, owner);
    w.Frame(kFrame);
    w.Destroy(owner);
    w.Frame(kFrame);
    w.Frame(kFrame);
    // Only an upper bound, since the frame that destroys the owner may still count a tick. The
    // exact check is that the number no longer changes afterwards.
    EXPECT_LE(ticks, 2);
    int frozen = ticks;
    w.Frame(kFrame);
    EXPECT_EQ(ticks, frozen);

    LogCapture log;
    failing(w).Forget(w);
    w.Frame(kFrame);
    w.Frame(kFrame);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("out of range"), std::string::npos);
}

TEST(Tasks, WaitUntilTestsAtOnceThenOncePerFrameAndTasksRunBeforeRoutines) {
    World w;
    std::vector<std::string> order;
    bool flag = false;
    // World, flag and list are passed as parameters and not captured: parameters are kept in the
    // coroutine's own frame, while captures stay in the lambda object and would end with it.
    auto untilTask = [](World& w, bool& flag, std::vector<std::string>& order) -> Task {
        co_await WaitUntil(w, [&flag] { return flag; });
        order.push_back("task");
    };
    auto routine = [](World& w, bool& flag, std::vector<std::string>& order) -> Task {
        co_await WaitUntil(w, [&flag] { return flag; });
        order.push_back("routine");
    };
    Object* o = w.CreateObject("O");
    auto* h = o->AddComponent<Host>();
    // The routine is started before the task, so the order found below can't simply be the order
    // of starting.
    h->StartRoutine(routine(w, flag, order));
    untilTask(w, flag, order).Forget(w);
    w.Frame(kFrame);
    EXPECT_TRUE(order.empty());
    flag = true;
    w.Frame(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"task", "routine"}));
    bool already = true;
    bool ran = false;
    auto immediate = [](World& w, bool& already, bool& ran) -> Task {
        co_await WaitUntil(w, [&already] { return already; });
        ran = true;
    };
    immediate(w, already, ran).Forget(w);
    EXPECT_TRUE(ran) << "a condition that already holds doesn't wait";
}
