// The base of every screen panel: a panel is visible exactly while its object is active.
// Overrides of Show and Hide end in the base operation.
#pragma once

#include "platform/scene.h"

namespace Panels {

class Panel : public engine::Component {
    ENGINE_COMPONENT(Panel)
public:
    // Activates the panel's object.
    virtual void Show() { object().SetActive(true); }
    // Deactivates the panel's object.
    virtual void Hide() { object().SetActive(false); }
    bool isShown() const { return object().activeSelf(); }
};

}  // namespace Panels
