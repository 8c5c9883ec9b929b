// The global time scale: aiming slow motion, the short slow motion after every death, and the
// conversion of nominal durations into slow-motion durations for the hero's danger indicator.
//
// Rules callers rely on:
// - Every change of the time scale also sets the fixed physics step to scale x 0.02, so physics
//   keeps the same number of steps per real second.
// - While a death slow motion runs, EnableSlowMotion and DisableSlowMotion change nothing.
// - Deaths close together start overlapping runs; the first to end restores normal time and
//   clears the flag, the later one sets normal time again when it ends (so an aim begun in
//   between loses its slow motion then). This early end is intended.
// - Instance is set at creation (a later manager replaces an earlier one) and cleared when the
//   manager is destroyed.
#pragma once

#include <chrono>

#include "core/PublishedInstance.h"
#include "platform/scene.h"
#include "platform/tasks.h"

namespace Managers {

class TimeManager final : public engine::Component {
    ENGINE_COMPONENT(TimeManager)
public:
    static constexpr float SlowFactor = 0.1f;
    static constexpr float SlowLength = 1.0f;
    static constexpr float DefaultTimeScale = 1.0f;
    static constexpr float DefaultFixedDeltaTime = 0.02f;

    static TimeManager* Instance(engine::World& world) { return PublishedInstance<TimeManager>::Get(world); }
    static constexpr InstanceRule instanceRule = InstanceRule::LastWins;
    void Awake() override;

    // Press to aim, and the hero's danger warning going on: time scale 0.1.
    void EnableSlowMotion();
    // Release of an aim, and the danger warning going off: time scale 1.
    void DisableSlowMotion();
    // The death slow motion: scale 0.1 for SlowLength x SlowFactor seconds of game time. The run
    // itself belongs to the scheduler, so it restores normal time even when the caller drops
    // the returned task or goes with the dying character; the task ends with the run.
    engine::Task SlowMotionWhenCharacterDead();

    // Nominal seconds shortened by the slow factor: under slow motion they last their nominal
    // time in real time.
    static float GetTime(float time) { return time * SlowFactor; }
    static std::chrono::duration<double> GetTimeSpan(float time) {
        return std::chrono::duration<double>(static_cast<double>(time) * SlowFactor);
    }

    bool smoothSlowMotion() const { return _smoothSlowMotion; }

private:
    static void SetTimeScale(engine::World& world, float scale);
    static engine::Task RunDeathSlowMotion(engine::World& world, engine::Ref<TimeManager> self,
                                           std::shared_ptr<bool> done);

    bool _smoothSlowMotion = false;
};

}  // namespace Managers
