// The screen after the hero's death: retry at the first loss of a level, revive or decline from
// the second. For now it records which offer it shows and retries; the buttons, the fail title
// and the revive by rewarded ad join it with the screens.
#pragma once

#include "ui/panels/Panel.h"

namespace Panels {

class LosePanel final : public Panel {
    ENGINE_COMPONENT(LosePanel)
public:
    // Shows the panel with the revive offer (showRevive) or the retry control.
    void Show(bool showRevive);
    using Panel::Show;
    // The retry and decline controls: hide, retry through the game manager, show the home and
    // in-game panels at once.
    void Retry();

    bool revive() const { return _showRevive; }

private:
    bool _showRevive = false;
};

}  // namespace Panels
