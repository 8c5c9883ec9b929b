#include "ui/panels/HomePanel.h"

#include "core/GameManager.h"

namespace Panels {

void HomePanel::Play() {
    Hide();
    if (auto* gm = Managers::GameManager::Instance) gm->Play();
}

}  // namespace Panels
