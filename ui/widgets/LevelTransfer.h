// The full-screen transition that covers a level change: it covers the screen, runs the
// caller's load step while covered, then uncovers the new level. For now it keeps the timing
// (load step showDuration + idleTime after Play, the close 0.2 s later, inactive closeDuration
// after that, all in game time); the logo, background and mask join it with the screens.
#pragma once

#include <functional>

#include "platform/scene.h"
#include "platform/tasks.h"

namespace Ui {

class LevelTransfer final : public engine::Component {
    ENGINE_COMPONENT(LevelTransfer)
public:
    float showDuration = 0.3f;
    float closeDuration = 0.2f;
    // While true the screen is covered (or being covered).
    bool isShowing = false;

    void Fields(engine::FieldVisitor& v) override {
        v.field("showDuration", showDuration);
        v.field("closeDuration", closeDuration);
    }

    // Activates the transfer and starts PlayRoutine on it. A missing load step is skipped.
    void Play(float idleTime, std::function<void()> loadAction);
    void Show();
    void Close();

private:
    engine::Task PlayRoutine(float idleTime, std::function<void()> loadAction);
};

}  // namespace Ui
