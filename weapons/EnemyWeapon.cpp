#include "weapons/EnemyWeapon.h"

#include "characters/Enemy.h"
#include "core/Constants.h"
#include "core/flow/LevelManager.h"
#include "platform/content.h"
#include "platform/world.h"

namespace Weapons {

void EnemyWeapon::Awake() {
    _collider = object().GetComponent<engine::Collider>();
    _rigidbody = object().GetComponent<engine::Rigidbody>();
    _outline = object().GetComponent<engine::Outline>();
    if (auto* c = _collider.get()) c->setEnabled(false);
    if (auto* b = _rigidbody.get()) b->setIsKinematic(true);
}

void EnemyWeapon::SetEnemy(Characters::Enemy* enemy) { Enemy = engine::Ref<Characters::Enemy>(enemy); }

void EnemyWeapon::Drop() {
    if (auto* lm = Managers::LevelManager::Instance(world()))
        if (auto* root = lm->currentDynamicObjects.get()) object().SetParent(&root->object(), true);
    const int deadLayer = world().content().layers().NameToLayer(Layer::Dead);
    if (deadLayer >= 0) object().setLayer(deadLayer);
    if (auto* c = _collider.get()) {
        c->setEnabled(true);
        c->setIsTrigger(false);
    }
    if (auto* b = _rigidbody.get()) b->setIsKinematic(false);
    IsDrop = true;
}

void EnemyWeapon::EnableOutline() {
    engine::Outline* o = _outline.get();
    if (!o) return;
    o->setEnabled(true);
    o->outlineMode = engine::OutlineMode::OutlineVisible;
    o->outlineColor = engine::Color{0, 0, 0, 1};
    o->outlineWidth = 2.0f;
}

}  // namespace Weapons
