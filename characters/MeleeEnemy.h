// The strike shared by the two melee kinds that patrol (the baton enemy, the arm toilet): their
// attack zone starts it, and at its hit moment the zone decides whether the hero dies.
//
// Rules callers rely on:
// - Attack(action) stops a strike under way (its action then never runs, whether or not its hit
//   moment had come) and starts a new one: if dead, nothing; the patrol and its walk tween stop
//   where they are; the "Attack" state (not restarted when already current); wait T x f, T the
//   length of the "Attack" clip (0 when the clip is missing) and f the kind's HitFraction; the
//   action (the hit moment); wait T x (1 - f); the kind's rest state; a new patrol routine.
// - BeforeDead stops the walk tween, the patrol and the strike: a strike never reaches its hit
//   moment once the enemy is dead.
// - The content check refuses a rig without an "Attack" clip.
// - The attack zone runs the baton flow for these kinds (AttackZoneFlow).
#pragma once

#include <functional>
#include <string>

#include "characters/PatrolEnemy.h"

namespace Characters {

class MeleeEnemy : public PatrolEnemy {
public:
    void Attack(std::function<void()> onAttackComplete) override;
    void BeforeDead() override;
    engine::Task AttackZoneFlow(EnemyAttackZone& zone, engine::Ref<Hero> hero) override;
    void Validate(engine::Validation& out) const override;

    bool striking() const { return IsRunning(_attackRoutine); }

protected:
    // The fraction of the "Attack" clip after which the hit moment comes.
    virtual float HitFraction() const = 0;
    // The state played when the strike is over.
    virtual std::string RestState() const = 0;
    engine::Task AttackRoutine(std::function<void()> onAttackComplete);

    engine::RoutineHandle _attackRoutine;
};

}  // namespace Characters
