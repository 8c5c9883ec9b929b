// The first-run tutorial, shown by Play while the tutorial was never closed. Closing it records
// the flag and starts the level. For now it shows and closes at once; the pictures and the
// delayed close button join it with the screens.
#pragma once

#include "ui/panels/Panel.h"

namespace Panels {

class TutorialPanel final : public Panel {
    ENGINE_COMPONENT(TutorialPanel)
public:
    // Records GameData::CloseTutorial, saves, then the base Hide.
    void Hide() override;
    // The close button: Hide, then the game manager's Play.
    void Close();
};

}  // namespace Panels
