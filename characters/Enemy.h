// The base of the enemy kinds: the kind, the main prop, two floating labels, the kill by the
// hero's touch, the enemy's death, and the operations through which attack zones, weapons and
// the kinds' routines drive an attack and show its outcome.
//
// Rules callers rely on:
// - The main body is physical (dynamic) while the enemy lives and kinematic once dead.
// - HandleContact kills a living enemy touched by a collider tagged "Player", then knocks the
//   ragdoll away from the first contact point; anything else does nothing. Two touches in one
//   step kill once.
// - Dead(): the kind's BeforeDead (while isDead is still false), the character death (kill
//   report), labels hidden, prop dropped, the kick sound and the death slow motion; on a dead
//   enemy it does nothing.
// - Label showings (Attention, OnSuccessfulAttack, OnMissingAttack) are started and not
//   awaited by callers; they are bound to the enemy's object and never touch it once gone.
// - Attack and BeforeDead are each kind's own; a kind that never attacks overrides them empty.
// - Routines and tasks of an enemy are bound to its object: they end when it is destroyed (a
//   retry destroys living enemies whose routines wait), not only when they test isDead.
#pragma once

#include <functional>

#include "characters/Character.h"
#include "core/Enums.h"

namespace Weapons {
class EnemyWeapon;
class FloatingText;
}  // namespace Weapons

namespace Characters {

class EnemyAttackZone;
class Hero;

// Abstract: every kind says how it attacks and what it cleans up before it dies.
class Enemy : public Character {
public:
    // The class name links to an enemy name in content ("enemy" of an attack zone, ...).
    static constexpr std::string_view kTypeName = "Enemy";
    EnemyType Type = EnemyType::Baton;
    engine::Ref<Weapons::EnemyWeapon> enemyWeapon;
    engine::Ref<Weapons::FloatingText> attackFloatingText;
    engine::Ref<Weapons::FloatingText> attentionFloatingText;

    void Fields(engine::FieldVisitor& v) override;

    // A random skin of the enemy's type on the renderer; none in the catalogue changes nothing.
    void UseSkin();
    engine::Task Attention();
    engine::Task OnSuccessfulAttack() override;
    virtual engine::Task OnMissingAttack();
    // Shows the label for 1.5 s of game time.
    virtual engine::Task ShowFloatingText(engine::Ref<Weapons::FloatingText> floatingText);
    // Starts the kind's attack; the kind runs the action (may be empty) at its hit moment.
    virtual void Attack(std::function<void()> onAttackComplete) = 0;
    virtual void HandleContact(const engine::Collision& contact);
    // The attack flow of this kind, run by one of its attack zones when the hero enters it
    // while the enemy lives (the zone owns the task). Kinds without a flow keep this default,
    // an empty task: the zone then does nothing.
    virtual engine::Task AttackZoneFlow(EnemyAttackZone& zone, engine::Ref<Hero> hero);
    // Knock-back of the ragdoll from the touch, a Hit label above the enemy and a short vibration.
    // Besides the push from the touch the whole body is thrown along the hero's way, faster than
    // he flies (HitThrowVelocity), so he follows it into the room instead of passing through it.
    void AddAffectAfterHit(engine::Vector3 explosionPosition);
    // What the hit adds to every bone's velocity: along the way the hero went through the latest
    // steps (or from his chest to the body when he stands), never downward, a little upward,
    // kHitThrowFactor times his speed; nothing without a hero. In the room's plane (no depth).
    engine::Vector3 HitThrowVelocity() const;
    // The kind's clean-up right before death (isDead still false).
    virtual void BeforeDead() = 0;
    // A revived hero has taken the dead one's place: a kind whose watching ended with the death
    // (the bomb throwers, the flying toilet) watches again as at the level's start. Nothing by
    // default, and nothing for a dead enemy or one still watching.
    virtual void OnHeroRevived() {}
    void Dead() override;
    bool IsBrute() const override { return Type == EnemyType::Brute; }

    void OnCollisionEnter(const engine::Collision& contact) override { HandleContact(contact); }

    // The push from the touch alone acts over one fixed step, which the death's slow motion has
    // just made ten times shorter: the body would hardly move while the hero flies on into it.
    static constexpr float kHitThrowFactor = 1.15f;
    static constexpr float kHitThrowLift = 0.35f;
    static constexpr float kHitThrowHeight = 1.0f;  // where on the body a standing hero's line ends

protected:
    bool MainBodyFollowsRagDoll() const override { return true; }
    // Stops the routine the handle holds (if any) and starts the new one in its place.
    void RestartRoutine(engine::RoutineHandle& handle, engine::Task routine);
    bool IsRunning(const engine::RoutineHandle& handle) const;
    // For the content check: an error unless the character's animator holds a clip named
    // `clip` (the routines measure or play it; `why` says which).
    void RequireClip(engine::Validation& out, std::string_view clip, std::string_view why) const;
    void ThrowAlongTheHit();
    // Shows a label of the given kind and waits out its showing (none set: completes at once).
    engine::Task ShowLabel(engine::Ref<Weapons::FloatingText> label, FloatingTextType type);
};

}  // namespace Characters
