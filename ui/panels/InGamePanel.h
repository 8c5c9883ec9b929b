// The screen over the level while it is played. For now it keeps the enemy marks that the
// enemy status bar will show: one per enemy at the start, marked dead one by one.
//
// Instance is set at creation (a later panel replaces an earlier one) and cleared when it goes.
#pragma once

#include "ui/panels/Panel.h"

namespace Panels {

class InGamePanel final : public Panel {
    ENGINE_COMPONENT(InGamePanel)
public:
    static inline InGamePanel* Instance = nullptr;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    // One enemy mark per enemy of the current level, none marked dead.
    void OnStartGame();
    // Marks the next enemy dead.
    void UpdateEnemyStatus();

    int enemyMarks() const { return _enemyMarks; }
    int deadMarks() const { return _deadMarks; }

private:
    int _enemyMarks = 0;
    int _deadMarks = 0;
};

}  // namespace Panels
