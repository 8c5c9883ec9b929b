/*
 * Switches a prop from its carried state to loose physics. Awake caches the components the other
 * methods work through and sets the carried state; Drop reverses it and records that in IsDrop. A
 * prop without one of these components skips just that part.
 */
#include "weapons/EnemyWeapon.h"

#include "core/Constants.h"
#include "core/CurrentLevel.h"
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

void EnemyWeapon::SetEnemy(Characters::CharacterBase* enemy) { Enemy = engine::Ref<Characters::CharacterBase>(enemy); }

void EnemyWeapon::Drop() {
    // With no level or no root the prop keeps its parent, yet the rest of the drop still happens.
    if (auto* level = Managers::CurrentLevel::Instance(world()))
        if (auto* root = level->CurrentDynamicObjects()) object().SetParent(&root->object(), true);
    const int deadLayer = world().content().layers().NameToLayer(Layer::Dead);
    // A negative index leaves the prop on its current layer.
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
