#include "ui/panels/TutorialPanel.h"

#include "core/GameManager.h"
#include "core/GlobalVariable.h"
#include "core/Util.h"

namespace Panels {

void TutorialPanel::Hide() {
    GlobalVariable::GameData.CloseTutorial = true;
    Utils::Util::SaveGameData(world());
    Panel::Hide();
}

void TutorialPanel::Close() {
    if (!isShown()) return;
    Hide();
    if (auto* gm = Managers::GameManager::Instance) gm->Play();
}

}  // namespace Panels
