#include "core/TimeManager.h"

#include <memory>

#include "platform/world.h"

namespace Managers {

void TimeManager::Awake() { PublishInstance(*this); }

void TimeManager::SetTimeScale(engine::World& world, float scale) {
    world.time().timeScale = scale;
    world.time().fixedDeltaTime = scale * DefaultFixedDeltaTime;
}

void TimeManager::EnableSlowMotion() {
    if (_smoothSlowMotion) return;
    SetTimeScale(world(), SlowFactor);
}

void TimeManager::DisableSlowMotion() {
    if (_smoothSlowMotion) return;
    SetTimeScale(world(), DefaultTimeScale);
}

engine::Task TimeManager::RunDeathSlowMotion(engine::World& world, engine::Ref<TimeManager> self,
                                             std::shared_ptr<bool> done) {
    if (TimeManager* tm = self.get()) tm->_smoothSlowMotion = true;
    SetTimeScale(world, SlowFactor);
    co_await engine::Delay(world, static_cast<double>(SlowLength) * SlowFactor);
    // The manager may have gone with its scene meanwhile; normal time comes back regardless.
    if (TimeManager* tm = self.get()) tm->_smoothSlowMotion = false;
    SetTimeScale(world, DefaultTimeScale);
    *done = true;
}

engine::Task TimeManager::SlowMotionWhenCharacterDead() {
    auto done = std::make_shared<bool>(false);
    engine::World& w = world();
    RunDeathSlowMotion(w, engine::Ref<TimeManager>(this), done).Forget(w);
    // Polled rather than awaited through a condition: g++ 12 destroys a capturing lambda made
    // inside a co_await expression twice.
    while (!*done) co_await engine::NextFrame(w);
}

}  // namespace Managers
