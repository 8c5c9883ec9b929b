#include "ui/panels/InGamePanel.h"

#include "core/LevelManager.h"

namespace Panels {

void InGamePanel::OnStartGame() {
    auto* lm = Managers::LevelManager::Instance;
    _enemyMarks = lm ? static_cast<int>(lm->currentEnemies.size()) : 0;
    _deadMarks = 0;
}

void InGamePanel::UpdateEnemyStatus() {
    if (_deadMarks < _enemyMarks) ++_deadMarks;
}

}  // namespace Panels
