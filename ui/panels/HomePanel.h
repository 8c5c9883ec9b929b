// The screen that waits between levels: its play controls start the level. For now it shows
// and hides at once; its buttons, fade and the shop and settings links join it with the screens.
//
// Instance is set at creation (a later panel replaces an earlier one) and cleared when it goes.
#pragma once

#include "ui/panels/Panel.h"

namespace Panels {

class HomePanel final : public Panel {
    ENGINE_COMPONENT(HomePanel)
public:
    static inline HomePanel* Instance = nullptr;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    // The play controls: hide, then start the level through the game manager.
    void Play();
};

}  // namespace Panels
