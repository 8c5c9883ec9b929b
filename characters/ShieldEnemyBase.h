// What the two shield kinds (the shield enemy, the shield toilet) share: they stand, turn to the
// hero and swing their shield when he enters their attack zone, and at the swing's hit moment a
// moving hero is sent off along a fixed direction the designer chose by placing the enemy.
//
// Rules callers rely on:
// - GetDirectionRepel: (1, 0, 0) when the yaw the enemy had when it started is 90 degrees
//   (within RepelYawTolerance, after normalising to [0, 360)), otherwise (-1, 0, 0). The
//   enemy's own turns (Flip) never change it.
// - Attack(action) stops a strike under way (whose action then never runs) and starts a new
//   one: if dead, nothing; face the hero; the "Attack" swing from its start; wait the kind's
//   swing time; the kind's hit-moment extra, then the action; wait the kind's rest; idle state.
//   After its first step the strike does not look at the enemy's state: a shield that dies in
//   the swing still runs the action, so the zone can free the stopped hero. It ends when the
//   enemy's object is deactivated or destroyed.
// - The attack zone runs the shield flow for both kinds (AttackZoneFlow).
#pragma once

#include <functional>

#include "characters/Enemy.h"

namespace Characters {

class ShieldEnemyBase : public Enemy {
public:
    static constexpr float RepelYawTolerance = 0.5f;  // degrees

    engine::Vector3 GetDirectionRepel() const;
    // Yaw -90 for true and +90 for false, pitch and roll 0, at once.
    void Flip(bool value);
    void Attack(std::function<void()> onAttackComplete) override;
    engine::Task AttackZoneFlow(EnemyAttackZone& zone, engine::Ref<Hero> hero) override;
    void Validate(engine::Validation& out) const override;

    bool flip() const { return _flip; }
    engine::Vector3 rotation() const { return _rotation; }
    bool striking() const { return IsRunning(_attackRoutine); }

    // The yaw of a world rotation in degrees, [0, 360), read from where it turns the forward
    // axis (so any Euler form of the same rotation gives the same yaw).
    static float YawOf(const engine::Quaternion& rotation);
    static bool IsRepelYaw(float yawDegrees);

protected:
    // The per-kind timings and states of the strike.
    struct Strike {
        float swingWait;
        float restWait;
    };
    virtual Strike StrikeTimes() const = 0;
    // Runs at the hit moment, before the completion action (the shield toilet's Repel label).
    virtual void OnHitMoment() {}
    virtual std::string RestState() const = 0;
    // Takes the start rotation; the kinds call it from Start.
    void TakeStartRotation();

    engine::Task AttackRoutine(std::function<void()> onAttackComplete);

    engine::RoutineHandle _attackRoutine;
    bool _flip = false;
    // The world rotation when the object started, Euler degrees each in [0, 360); y is the yaw.
    engine::Vector3 _rotation;
};

}  // namespace Characters
