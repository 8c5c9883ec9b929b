// The trigger volume that marks an enemy's reach. When the hero enters it, the zone runs the
// attack flow of its enemy's kind: the warning, the enemy's attack, and at the enemy's hit moment
// the kill or the miss, or the shield's push.
//
// Designer data: "enemy" (the enemy whose reach this is; required) on a component whose object
// carries a trigger collider. Put the zone's object below the enemy's, so it walks with it and
// goes with it, and on the layer "IgnoreRaycast" so that it blocks no shot.
//
// Rules callers rely on:
// - Only colliders tagged "Player" count; the Hero is looked up on that collider's object.
// - Every entering of a living enemy's zone starts a new flow (a task owned by the zone's object,
//   so it ends when the zone goes); flows already running go on and share the zone's flag.
// - The flag means "a living hero is inside": HeroInAttackZone(hero) is true from that hero's
//   entering to his leaving, and false once he is dead or gone (a dead hero's collider is off
//   and sends no leaving, and a revive replaces him), so no hit moment strikes a dead hero.
// - The flow is chosen by the enemy itself (Enemy::AttackZoneFlow); a kind without one does
//   nothing here. The level-state gates are the flow's own:
//     baton (baton enemy, arm toilet): not before Play required; after a 0.15 s wait nothing
//       more once the level is finished; the warning only while the enemy lives and its strike
//       could reach him; the attack starts even when the enemy died in the wait (its routine
//       does nothing then).
// - A strike reaches the hero only where no block of the room (a collider on "Wall") stands
//   between the enemy's body and his chest (StrikeReaches): a hero inside the zone behind one at
//   the hit moment is missed ("Miss"), and the zone takes its warning back.
//     shield (both shield kinds): every level state; the hero is stopped at once.
//   Kinds that come with their own flow (the brute, the saw toilet) override AttackZoneFlow and
//   build it from the public helpers below: LevelStarted/LevelFinished for the gates,
//   WarnHero for the warning (the zone's object is the warning's source), HeroInAttackZone.
//
// What other code may call:
//   Ref<Hero> hero = ...;
//   zone.BatonEnemyAttack(hero)         the baton flow (a task; Forget it on the zone's object)
//   zone.ShieldEnemyAttack(hero, shield) the shield flow
//   zone.HeroInAttackZone(hero)         a living `hero` is inside now
//   zone.WarnHero(hero, on)             SetCollisionWarning(on, zone object) on a living hero
//   EnemyAttackZone::LevelStarted(w)    GameManager's startLevel (false without a manager)
//   EnemyAttackZone::LevelFinished(w)   GameManager's finishLevel (false without a manager)
//   EnemyAttackZone::DeathCause(enemy)  the cause a kind names when its attack kills the hero
#pragma once

#include <functional>
#include <string>

#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tasks.h"

namespace Characters {

class Enemy;
class Hero;
class ShieldEnemyBase;

class EnemyAttackZone final : public engine::Component {
    ENGINE_COMPONENT(EnemyAttackZone)
public:
    static constexpr float BatonWarningWait = 0.15f;

    engine::Ref<Enemy> enemy;

    void Fields(engine::FieldVisitor& v) override { v.field("enemy", enemy); }
    void Validate(engine::Validation& out) const override;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Picks the flow by the enemy's kind; nothing when the enemy is dead or gone.
    engine::Task EnemyAttack(engine::Ref<Hero> hero);
    engine::Task BatonEnemyAttack(engine::Ref<Hero> hero);
    engine::Task ShieldEnemyAttack(engine::Ref<Hero> hero, engine::Ref<ShieldEnemyBase> shield);

    // The completion actions the flows hand to the enemy's Attack (run at its hit moment).
    std::function<void()> OnBatonAttackComplete(engine::Ref<Hero> hero);
    std::function<void()> OnShieldAttackComplete(engine::Ref<Hero> hero, engine::Ref<ShieldEnemyBase> shield);

    bool HeroInAttackZone(const engine::Ref<Hero>& hero) const;
    // No room block between the enemy's body (its main collider's centre) and the hero's chest.
    bool StrikeReaches(const engine::Ref<Hero>& hero) const;
    void WarnHero(const engine::Ref<Hero>& hero, bool on);
    static bool LevelStarted(engine::World& world);
    static bool LevelFinished(engine::World& world);
    static std::string DeathCause(const Enemy& enemy);

    // The raw flag of the trigger events (tests).
    bool heroInAttackZoneFlag() const { return _heroInAttackZone; }

private:
    bool _heroInAttackZone = false;
    // Who entered last; the flag counts only for him while he lives.
    engine::Ref<Hero> _heroInside;
};

}  // namespace Characters
