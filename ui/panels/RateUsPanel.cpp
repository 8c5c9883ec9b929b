#include "ui/panels/RateUsPanel.h"

#include "core/GameManager.h"

namespace Panels {

void RateUsPanel::Close() {
    if (!isShown()) return;
    Hide();
    if (auto* gm = Managers::GameManager::Instance) gm->NextLevel();
}

}  // namespace Panels
