// The bomb that the bomb-throwing enemies hold and throw at the hero: it sits in the thrower's
// hand with a burning fuse, flies at the hero's chest, warns a standing hero it comes near, is
// knocked back toward its thrower by a moving hero, and explodes on any other touch (an enemy's
// touch on its first flight excepted), killing the characters within BlastRadius but the brute,
// a moving hero and the dead. PrepareWeapon grows it back in the hand for the next throw. The
// laser sets it off directly. The bomb toilet's decorative bomb is a Bomb without an owner.
//
// Rules callers rely on:
// - The pose in the hand is recorded when the bomb starts; PrepareWeapon restores it. Without an
//   enemyHand link the hand is the object the bomb starts under.
// - Each frame while the owner lives: a thrown bomb raises the hero's warning (its own hold)
//   within WarningDistance in x-y; an exploded bomb releases its hold unless the player aims.
//   A knocked-back bomb or one in the hand touches the warning in neither direction. When the
//   owner is dead the checks stop, and a hold the bomb still has is released once.
// - Explosion does nothing on a bomb that has exploded and has not been prepared since (a
//   dropped spent bomb has its collider back, and the laser may meet it).
// - Contacts are ignored once exploded or dropped; Throw with no level, hero or dynamic objects
//   root does nothing; PrepareWeapon for a dead (or no) owner does nothing and never runs its
//   action, nor does the action run if the owner dies while the bomb grows.
#pragma once

#include <functional>

#include "blocks/LaserTarget.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "weapons/EnemyWeapon.h"

namespace Weapons {

class Bomb final : public EnemyWeapon, public Blocks::LaserTarget {
    ENGINE_COMPONENT(Bomb)
public:
    static constexpr float WarningDistance = 2.0f;
    static constexpr float BlastRadius = 1.0f;
    static constexpr float ThrowFactor = 3.5f;
    static constexpr float ThrowBackFactor = 4.5f;
    static constexpr float GrowTime = 0.5f;

    engine::Ref<engine::Object> slowWireEffect;
    engine::Ref<engine::Object> explosionEffect;
    engine::Ref<engine::Renderer> bombRender;
    engine::Ref<engine::Renderer> toiletPaperRenderer;
    engine::Ref<engine::Object> enemyHand;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::Validation& out) const override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& contact) override;

    void Throw();
    void ThrowBack();
    void Explosion();
    // The laser's touch: Explosion.
    void SetOff() override { Explosion(); }
    void PrepareWeapon(std::function<void()> onReady);
    void CheckToEnableHeroCollisionWarning();
    void CheckToDisableHeroCollisionWarning();

    bool exploded() const { return _explosion; }
    bool isThrowing() const { return _isThrowing; }
    // The point a throw aims at: the chest plus half a unit up.
    static engine::Vector3 ThrowTarget(engine::Vector3 chest) { return chest + engine::Vector3{0, 0.5f, 0}; }
    // The impulse toward a target: straight at it, growing with the x-y distance.
    static engine::Vector3 PushToward(engine::Vector3 from, engine::Vector3 target, float factor);

private:
    void ShowLive(bool live);

    bool _explosion = false;
    bool _isThrowing = false;
    engine::Vector3 _localPosition;
    engine::Vector3 _scale = engine::Vector3::one();
    engine::Vector3 _localEulerAngles;
    engine::Tween _grow;
};

}  // namespace Weapons
