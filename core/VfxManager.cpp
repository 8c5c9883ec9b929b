#include "core/VfxManager.h"

#include "core/flow/LevelManager.h"
#include "platform/content.h"
#include "platform/world.h"
#include "weapons/FloatingText.h"

namespace Managers {

VfxManager::~VfxManager() {
    if (Instance(world()) == this) Instance(world()) = nullptr;
}

void VfxManager::Awake() { Instance(world()) = this; }

void VfxManager::OnDestroy() {
    if (Instance(world()) == this) Instance(world()) = nullptr;
}

engine::Object* VfxManager::AddBloodExplosionEffect(engine::Object* t) {
    const VfxData* data = vfxData.get();
    if (!t || !data) return nullptr;
    engine::Object* source = world().content().Load(data->bloodExplosion);
    if (!source) return nullptr;
    // The copy keeps the template's local rotation and scale under t; only its place is set.
    engine::Object* burst = world().Instantiate(*source, t);
    burst->setLocalPosition(BloodLocalPosition);
    return burst;
}

Weapons::FloatingText* VfxManager::AddFloatingText(engine::Vector3 position, FloatingTextType type) {
    LevelManager* levels = LevelManager::Instance(world());
    DynamicObjects* root = levels ? levels->currentDynamicObjects.get() : nullptr;
    const VfxData* data = vfxData.get();
    if (!root || !data) return nullptr;
    engine::Object* source = world().content().Load(data->floatingText);
    if (!source) return nullptr;
    engine::Object* label = world().Instantiate(*source, &root->object(), position, engine::Quaternion::identity());
    auto* text = label->GetComponent<Weapons::FloatingText>();
    // Before the label's start step, which picks its look again for this kind.
    if (text) text->type = type;
    return text;
}

}  // namespace Managers
