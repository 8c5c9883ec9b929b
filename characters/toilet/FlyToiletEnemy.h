// The flying toilet: hovers along its patrol points and, once the level has started, watches the
// hero. At its first clear sight of him it announces itself, screams and dives once, straight
// from its chest through the hero's position to the first wall surface behind him, at six times
// its patrol speed. Its body is a kinematic trigger; the first solid collider that enters it
// while it lives sets off its explosion, which kills every living character within 1.25 of it.
//
// Rules callers rely on:
// - Only solid colliders set it off. Trigger volumes (other enemies' reach, kill zones, traps'
//   volumes) pass through it: they may still kill it by their own rules, but never explode it.
// - The explosion always ends with the toilet dead: its own body is among those the blast
//   reaches when it lies on the toilet's object; when it does not (moved, disabled, elsewhere
//   in the tree), the toilet dies last, after every other victim, with the same death. A dead
//   toilet never explodes.
// - The watch loop, the patrol, the dive and their tween are bound to the toilet's object:
//   they end when it is destroyed, and death stops the patrol and the dive at once.
// - The dive is taken once in the toilet's life; it ends the patrol and the watch for good.
#pragma once

#include <optional>
#include <vector>

#include "characters/PatrolEnemy.h"
#include "platform/tween.h"

namespace engine {
class Physics;
}

namespace Characters::Toilet {

class FlyToiletEnemy final : public PatrolEnemy {
    ENGINE_COMPONENT(FlyToiletEnemy)
public:
    static constexpr float DiveSpeedFactor = 6.0f;
    static constexpr float ExplosionRadius = 1.25f;
    // The hero is warned once the chest comes this near his noted position.
    static constexpr float WarningDistance = 2.0f;
    static constexpr float ExplosionPushStrength = 10000.0f;
    static constexpr float ExplosionPushRadius = 10.0f;
    static constexpr int SeveredJoints = 3;


    std::vector<engine::Ref<Weapons::EnemyWeapon>> props;
    engine::Ref<engine::Object> chest;
    engine::Ref<engine::Object> explosionEffect;

    const PatrolMember& Member() const override { return PatrolMembers::FlyToilet; }
    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::Validation& out) const override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    std::vector<std::string> BodyPartNames() const override;
    // Starts the dive (a running one is not stopped); the completion action is not used.
    void Attack(std::function<void()> onAttackComplete) override;
    void BeforeDead() override;
    // Hovering again on its patrol and watching, unless it is diving (or already watching).
    void OnHeroRevived() override;

    // The sight test: the toilet is on screen and the first thing on the ray from its chest to
    // the hero's chest is the hero.
    bool Check() const;
    void Explosion();
    // Where a dive from `from` aimed through `through` ends: the first surface on the layer
    // "Wall" along that line, however far; none when the line meets no wall.
    static std::optional<engine::Vector3> DiveTarget(engine::Physics& physics, engine::Vector3 from,
                                                     engine::Vector3 through);

    engine::Vector3 chestPosition() const;
    // Read-outs for tests and tools: the dive routine runs; the tween of the leg or the dive.
    bool diving() const { return IsRunning(_attackRoutine); }
    bool watching() const { return _watching; }
    const engine::Tween& moveTween() const { return _moveTween; }

protected:
    // Its body is kinematic for good: it hovers and is moved only by its tweens.
    bool MainBodyFollowsRagDoll() const override { return false; }

private:
    engine::Task CheckAndAttack();
    engine::Task DoAttack();

    engine::RoutineHandle _attackRoutine;
    bool _watching = false;
    bool _diveFlying = false;  // the dive's tween carries it toward the wall
};

}  // namespace Characters::Toilet
