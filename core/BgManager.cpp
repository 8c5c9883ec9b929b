#include "core/BgManager.h"

#include "core/GlobalVariable.h"
#include "core/PlayerRecord.h"
#include "platform/world.h"

namespace Managers {

BgManager::~BgManager() {
    if (Instance(world()) == this) Instance(world()) = nullptr;
}

void BgManager::Awake() { Instance(world()) = this; }

void BgManager::OnDestroy() {
    if (Instance(world()) == this) Instance(world()) = nullptr;
}

void BgManager::SetBackground() {
    const int count = static_cast<int>(bgObjects.size());
    if (count == 0) return;
    SetActiveByIndex((PlayerRecord::Of(world()).LevelToPlay() / 10) % count);
}

void BgManager::SetActiveByIndex(int index) {
    for (size_t i = 0; i < bgObjects.size(); ++i)
        if (engine::Object* bg = bgObjects[i].get()) bg->SetActive(static_cast<int>(i) == index);
}

}  // namespace Managers
