#include "ui/panels/LosePanel.h"

#include "core/GameManager.h"
#include "ui/panels/HomePanel.h"
#include "ui/panels/InGamePanel.h"

namespace Panels {

void LosePanel::Show(bool showRevive) {
    _showRevive = showRevive;
    Panel::Show();
}

void LosePanel::Retry() {
    if (!isShown()) return;
    Hide();
    if (auto* gm = Managers::GameManager::Instance) gm->Retry();
    if (auto* p = HomePanel::Instance) p->Show();
    if (auto* p = InGamePanel::Instance) p->Show();
}

}  // namespace Panels
