#include "ui/widgets/LevelTransfer.h"

#include "platform/world.h"

namespace Ui {

void LevelTransfer::Play(float idleTime, std::function<void()> loadAction) {
    object().SetActive(true);
    StartRoutine(PlayRoutine(idleTime, std::move(loadAction)));
}

engine::Task LevelTransfer::PlayRoutine(float idleTime, std::function<void()> loadAction) {
    Show();
    co_await engine::Delay(world(), showDuration + idleTime);
    if (loadAction) loadAction();
    co_await engine::Delay(world(), 0.2);
    Close();
    co_await engine::Delay(world(), closeDuration);
    object().SetActive(false);
}

void LevelTransfer::Show() {
    object().SetActive(true);
    isShowing = true;
}

void LevelTransfer::Close() { isShowing = false; }

}  // namespace Ui
