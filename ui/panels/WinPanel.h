// The screen after a won level. For now: showing it preloads the next level; closing it pays
// the plain coins and goes on to the next level. The coin spinner, the reward and the skin
// offer join it with the screens.
//
// Each showing goes on once: a second close (two taps, a late reward) does nothing.
#pragma once

#include "ui/panels/Panel.h"

namespace Panels {

class WinPanel final : public Panel {
    ENGINE_COMPONENT(WinPanel)
public:
    void Show() override;
    void Hide() override;
    // The close control: Constants::DefaultAdsSpinCoins, saved, then Hide.
    void EarnDefaultCoins();

private:
    bool _goingOn = false;  // this showing has gone on already
};

}  // namespace Panels
