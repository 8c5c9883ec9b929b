#include "ui/panels/WinPanel.h"

#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/Util.h"

namespace Panels {

void WinPanel::Show() {
    _goingOn = false;
    if (auto* lm = Managers::LevelManager::Instance) lm->StartRoutine(lm->LoadTemporaryLevel());
    Panel::Show();
}

void WinPanel::Hide() {
    if (!_goingOn && isShown()) {
        _goingOn = true;
        if (auto* gm = Managers::GameManager::Instance) gm->NextLevel();
    }
    Panel::Hide();
}

void WinPanel::EarnDefaultCoins() {
    if (_goingOn || !isShown()) return;
    Utils::Util::UpdateCoinsValue(Constants::DefaultAdsSpinCoins);
    Utils::Util::SaveGameData(world());
    Hide();
}

}  // namespace Panels
