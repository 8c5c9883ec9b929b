/*
 * Picks the background for the level about to be played and switches the others off.
 */
#include "core/BgManager.h"

#include "core/GlobalVariable.h"
#include "core/PlayerRecord.h"
#include "platform/world.h"

namespace Managers {

void BgManager::Awake() { PublishInstance(*this); }

void BgManager::SetBackground() {
    const int count = static_cast<int>(bgObjects.size());
    if (count == 0) return;
    // Integer division groups the levels by ten: with 3 backgrounds, level 37 gives 3 % 3 = 0.
    SetActiveByIndex((PlayerRecord::Of(world()).LevelToPlay() / 10) % count);
}

void BgManager::SetActiveByIndex(int index) {
    for (size_t i = 0; i < bgObjects.size(); ++i)
        if (engine::Object* bg = bgObjects[i].get()) bg->SetActive(static_cast<int>(i) == index);
}

}  // namespace Managers
