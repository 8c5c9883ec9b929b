// The patrol shared by every walking enemy kind (the baton enemy, the arm toilet, the brute, the
// flying toilet, the saw toilet): one algorithm, written once here; each kind supplies its row
// of the member table (PatrolMember) and decides when to start and stop it.
//
// Designer fields (content keys):
// - "movingPositions" (list of 3D points, world space) for members with PatrolPoints::Positions,
//   or "movingPoints" (list of x values) for members with PatrolPoints::XOnly; a kind lists
//   only its own key.
// - "speed": walking speed in units per second; the content check refuses 0 or less, and in
//   play a patrol with such a speed never starts (logged once).
//
// The patrol routine (_moveRoutine, a timed routine of the enemy's object; every wait is scaled
// game time, and the routine ends at its current wait when the object is deactivated or
// destroyed):
//   1. If the enemy is dead, has fewer than 2 points or a speed not above 0: end. Wait 2 s.
//   2. XOnly members: the point list is built once from movingPoints, each x with the enemy's
//      own y and z at this moment; then the target becomes the first point (at every start).
//      Positions members keep their target and index (CheckToMove set the first point).
//   3. Each leg: end if the object is being destroyed or the enemy is dead. d = distance to
//      the target / speed. If d <= 0.01 the next point (wrapping to 0) becomes the target and
//      d is computed again. Flip by the member's turn test; the member's walk state; a linear
//      move tween to the target over d, whose completion plays the member's arrive state;
//      wait d + 1 or 2 s (drawn anew each leg); next leg.
//
// Which kinds resume it after an attack is theirs to say (the baton, the arm toilet and the brute
// call StartPatrol when their attack ends; the flying and the saw toilet never do).
//
// What a kind calls:
// - CheckToMove() in its Start: sets the first target (Positions members) and starts the
//   routine when there are at least 2 points.
// - StartPatrol() when its attack ends: a new routine, beginning with the 2 s wait (Positions
//   members keep target and index; XOnly members head for the first point again). With too few
//   points the routine ends at its first step.
// - StopPatrol() before an attack and in BeforeDead: kills the walk tween where it is (no
//   arrive state) and stops the routine. Safe to call when nothing runs.
// - Flip(value): turns at once to the member's yaw for true or false (pitch and roll 0).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "characters/AnimationStates.h"
#include "characters/Enemy.h"
#include "platform/tween.h"

namespace Characters {

enum class PatrolPoints { Positions, XOnly };

// An animation state of the member table: a fixed name, or "<base> n" with n drawn at random
// from `from` to `to` at each use, from the run's random source (Util::GetRandomAnimationState).
struct PatrolState {
    std::string_view name;
    int from = 0;
    int to = 0;
    std::string Pick(engine::World& world) const;
};

// One row of the member table.
struct PatrolMember {
    PatrolPoints points = PatrolPoints::Positions;
    // The turn test: Flip(true) when the target's x <= own x (false: when target x >= own x).
    bool flipWhenTargetAtOrLeft = true;
    float yawFlipped = -90.0f;  // yaw for Flip(true)
    float yawUnflipped = 90.0f; // yaw for Flip(false)
    PatrolState walk;
    PatrolState arrive;
};

// The member table: one row per walking kind. A kind returns its row from Member().
namespace PatrolMembers {
namespace S = AnimationStates;
inline constexpr PatrolMember Baton{PatrolPoints::Positions, true, -90.0f, 90.0f, {S::kWalk}, {S::kIdle}};
inline constexpr PatrolMember Brute{PatrolPoints::Positions, true, -90.0f, 90.0f, {S::kWalk}, {S::kIdle}};
inline constexpr PatrolMember FlyToilet{
    PatrolPoints::Positions, false, -90.0f, 0.0f, {S::kWalk}, {S::kActionBase, 1, 4}};
inline constexpr PatrolMember ArmToilet{
    PatrolPoints::XOnly, true, 180.0f, 0.0f, {S::kActionBase, 1, 4}, {S::kActionBase, 1, 4}};
inline constexpr PatrolMember SawToilet{PatrolPoints::XOnly, true, 180.0f, 0.0f, {S::kActionBase, 1, 3}, {S::kIdle}};
}  // namespace PatrolMembers

class PatrolEnemy : public Enemy {
public:
    static constexpr float StartWait = 2.0f;
    static constexpr float ArrivedLegTime = 0.01f;

    std::vector<engine::Vector3> movingPositions;
    std::vector<float> movingPoints;
    float speed = 1.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::Validation& out) const override;

    // The kind's row of the member table.
    virtual const PatrolMember& Member() const = 0;

    void CheckToMove();
    void StartPatrol();
    void StopPatrol();
    void Flip(bool value);

    // Read-outs (tests, tools).
    int PointCount() const;
    engine::Vector3 targetPosition() const { return _targetPosition; }
    int nextPosIndex() const { return _nextPosIndex; }
    bool patrolling() const { return IsRunning(_moveRoutine); }
    bool walking() const { return _moveTween.IsActive(); }
    bool flip() const { return _flip; }

protected:
    engine::Task Patrol();
    engine::Vector3 PointAt(int index) const;

    engine::Tween _moveTween;
    engine::RoutineHandle _moveRoutine;
    engine::Vector3 _targetPosition;
    int _nextPosIndex = 0;
    bool _flip = false;
    // The points of XOnly members, built once from movingPoints.
    std::vector<engine::Vector3> _movingPositions;

private:
    bool _speedReported = false;
};

}  // namespace Characters
