// The plain base of every enemy prop (baton, shield, bomb, the toilet kinds' gear). While its
// enemy lives a prop is a passive part of the body: collider off, body kinematic, moved by its
// parent. Drop() releases it into the level as a loose physical object on the layer "Dead".
//
// Rules callers rely on:
// - Collider, body and outline are cached from the prop's own object at creation.
// - Drop() moves the prop under the level's working copy (keeping its world placement), so it
//   goes with the level; dropping twice repeats the same settings and changes nothing more.
#pragma once

#include "core/CharacterBase.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace Weapons {

class EnemyWeapon : public engine::Component {
    ENGINE_COMPONENT(EnemyWeapon)
public:
    // The owning enemy, set by SetEnemy; none unless an enemy registered itself.
    engine::Ref<Characters::CharacterBase> Enemy;
    bool IsDrop = false;

    void Awake() override;
    void SetEnemy(Characters::CharacterBase* enemy);
    engine::Rigidbody* GetRigidBody() const { return _rigidbody.get(); }
    engine::Collider* GetCollider() const { return _collider.get(); }
    void Drop();
    // Outline on where the prop itself is visible, black, width 2 (nothing without an outline).
    void EnableOutline();

private:
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Outline> _outline;
};

}  // namespace Weapons
