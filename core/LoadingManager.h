// The loading screen's manager, kept across the load of "Main": its cover panel hides the game
// while an app-open ad is up, and its loading container (bar and text) stays over "Main" until
// the game manager's start-up ends. For now it offers the panel switch; the start-up, the
// timed bar and the "LOADING" text join it with the start-up's work.
//
// Instance is set at creation (a later manager replaces an earlier one) and cleared when it goes.
#pragma once

#include "platform/scene.h"

namespace Managers {

class LoadingManager final : public engine::Component {
    ENGINE_COMPONENT(LoadingManager)
public:
    static inline LoadingManager* Instance = nullptr;

    engine::Ref<engine::Object> panel;
    engine::Ref<engine::Object> loadingContainer;

    void Fields(engine::FieldVisitor& v) override {
        v.field("panel", panel);
        v.field("loadingContainer", loadingContainer);
    }

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    // Hides the loading container (always) and shows the cover panel when value is true.
    void ShowPanel(bool value) {
        if (loadingContainer) loadingContainer->SetActive(false);
        if (panel) panel->SetActive(value);
    }
};

}  // namespace Managers
