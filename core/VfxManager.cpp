#include "core/VfxManager.h"

#include "core/CurrentLevel.h"
#include "platform/content.h"
#include "platform/world.h"

namespace Managers {

void VfxManager::Awake() { PublishInstance(*this); }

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

FloatingLabel* VfxManager::AddFloatingText(engine::Vector3 position, FloatingTextType type) {
    CurrentLevel* level = CurrentLevel::Instance(world());
    DynamicObjects* root = level ? level->CurrentDynamicObjects() : nullptr;
    const VfxData* data = vfxData.get();
    if (!root || !data) return nullptr;
    engine::Object* source = world().content().Load(data->floatingText);
    if (!source) return nullptr;
    engine::Object* label = world().Instantiate(*source, &root->object(), position, engine::Quaternion::identity());
    auto* text = label->GetComponent<FloatingLabel>();
    // Before the label's start step, which picks its look again for this kind.
    if (text) text->SetType(type);
    return text;
}

}  // namespace Managers
