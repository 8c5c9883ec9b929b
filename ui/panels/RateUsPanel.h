// The rate-us prompt on the way to the next level. For now it shows and, when closed, goes on to
// the next level; the stars and the store review join it with the screens.
#pragma once

#include "ui/panels/Panel.h"

namespace Panels {

class RateUsPanel final : public Panel {
    ENGINE_COMPONENT(RateUsPanel)
public:
    // The game manager offers the panel only while this is set; it clears it when it offers the
    // panel and sets it again at each level change.
    bool allow = true;

    // Every way out: hide, then the game manager's NextLevel.
    void Close();
};

}  // namespace Panels
