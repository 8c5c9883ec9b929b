// The order of one frame, which the game's timing relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween.h"
#include "platform/world.h"

using namespace engine;

namespace {

// A component, a system, two coroutines and a tween all append to one vector of strings, and the
// order of its entries after a frame is the result. The log pointers have to be set before the
// first Frame, because the hooks write through them without a null check. A second test uses the
// system alone and counts how many fixed steps a second of frames produces.
class Stepper final : public Component {
    ENGINE_COMPONENT(Stepper)
public:
    std::vector<std::string>* log = nullptr;
    void Start() override { log->push_back("Start"); }
    void FixedUpdate() override { log->push_back("FixedUpdate"); }
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
    void OnDestroy() override { log->push_back("OnDestroy"); }
};

class Recorder final : public System {
public:
    std::vector<std::string>* log = nullptr;
    void BeginFrame() override { log->push_back("BeginFrame"); }
    void FixedStep(float) override { log->push_back("FixedStep"); }
    void LateFrame() override { log->push_back("LateFrame"); }
    void Draw() override { log->push_back("Draw"); }
};

// Suspending first matters: the entry is written where the world resumes tasks, not where the
// coroutine is called.
Task taskStep(World& w, std::vector<std::string>& log) {
    co_await NextFrame(w);
    log.push_back("task");
}

// The body matches taskStep; only the start differs. Run through StartRoutine it resumes after
// Update and the tweens, while the forgotten task resumes before Update.
Task routineStep(World& w, std::vector<std::string>& log) {
    co_await NextFrame(w);
    log.push_back("routine");
}

}  // namespace

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
    std::vector<std::string> log;
    World w;
    w.AddSystem<Recorder>()->log = &log;
    Object* o = w.CreateObject("O");
    auto* s = o->AddComponent<Stepper>();
    s->log = &log;
    taskStep(w, log).Forget(w);
    s->StartRoutine(routineStep(w, log));
    tweens::Delay(w, 0.0f, [&] { log.push_back("tween"); });
    // Destroyed before the frame even begins, the object still gets every phase; OnDestroy comes
    // after Draw.
    w.Destroy(o);
    w.time().fixedDeltaTime = 1.0f / 60.0f;  // one fixed step this frame
    w.Frame(1.0f / 60.0f);
    const std::vector<std::string> expected = {"BeginFrame", "Start",   "FixedUpdate", "FixedStep", "task",
                                               "Update",     "tween",   "routine",     "LateUpdate", "LateFrame",
                                               "Draw",       "OnDestroy"};
    EXPECT_EQ(log, expected);
}

TEST(FrameOrder, FixedStepsFollowScaledTimeSoSlowMotionKeepsStepsPerRealSecond) {
    struct Case {
        float scale, fixedStep;
    };
    // One real second is 1 s of game time at scale 1, and 1 / 0.02 = 50 steps; at scale 0.1 it is
    // 0.1 s, and 0.1 / 0.002 = 50 again.
    for (Case c : {Case{1.0f, 0.02f}, Case{0.1f, 0.002f}}) {
        World w;
        w.time().timeScale = c.scale;
        w.time().fixedDeltaTime = c.fixedStep;
        std::vector<std::string> log;
        w.AddSystem<Recorder>()->log = &log;
        for (int i = 0; i < 60; ++i) w.Frame(1.0f / 60.0f);  // one real second
        EXPECT_EQ(std::count(log.begin(), log.end(), "FixedStep"), 50) << "scale " << c.scale;
    }
}
