// The base of every screen panel: a panel is visible exactly while its object is active.
//
// Rules callers rely on:
// - Overrides of Show and Hide end in the base operation (an animated hide may end in it later).
// - A panel's creation step (Awake) runs when its object first becomes active, so a panel that
//   starts hidden is created at the end of its first Show.
// - Designers bind buttons to "Show" and "Hide" of any panel; these run the virtual operations.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace Panels {

class Panel : public engine::Component, public engine::UiActionTarget {
    ENGINE_COMPONENT(Panel)
public:
    // Activates the panel's object.
    virtual void Show() { object().SetActive(true); }
    // Deactivates the panel's object.
    virtual void Hide() { object().SetActive(false); }
    bool isShown() const { return object().activeSelf(); }

    // Subclasses that offer more operations add them after calling this one.
    void UiActions(engine::UiActionTable& table) override {
        table.Add("Show", [this] { Show(); });
        table.Add("Hide", [this] { Hide(); });
    }
};

}  // namespace Panels
