/*
 * Walks an enemy round its list of points in an endless timed routine, one tween per leg. The
 * kind's row in the member table decides which list is used, how the enemy turns and which states
 * play. StartPatrol and StopPatrol act on the same routine handle, while the target and index are
 * members and so outlive a stopped routine.
 */
#include "characters/PatrolEnemy.h"

#include "core/Util.h"
#include "platform/log.h"
#include "platform/world.h"

namespace Characters {

// A range of 0 to 0 marks a fixed name, so no random number is drawn for it.
std::string PatrolState::Pick(engine::World& world) const {
    if (from == 0 && to == 0) return std::string(name);
    return Utils::Util::GetRandomAnimationState(world, name, from, to);
}

void PatrolEnemy::Fields(engine::FieldVisitor& v) {
    Enemy::Fields(v);
    if (Member().points == PatrolPoints::Positions)
        v.field("movingPositions", movingPositions);
    else
        v.field("movingPoints", movingPoints);
    v.field("speed", speed);
}

void PatrolEnemy::Validate(engine::Validation& out) const {
    Enemy::Validate(out);
    // Written as a negated test so that NaN is refused as well.
    if (!(speed > 0)) out.Error("speed", "must be above 0 (units per second); the patrol does not start otherwise");
}

int PatrolEnemy::PointCount() const {
    return static_cast<int>(Member().points == PatrolPoints::Positions ? movingPositions.size() : movingPoints.size());
}

engine::Vector3 PatrolEnemy::PointAt(int index) const {
    const auto& list = Member().points == PatrolPoints::Positions ? movingPositions : _movingPositions;
    // An index outside the list keeps the current target, so the enemy stays on its present goal.
    if (index < 0 || index >= static_cast<int>(list.size())) return _targetPosition;
    return list[static_cast<size_t>(index)];
}

void PatrolEnemy::CheckToMove() {
    if (PointCount() < 2) return;
    // Kinds with x values get their first target inside Patrol, where the missing y and z are
    // taken from the enemy's position.
    if (Member().points == PatrolPoints::Positions) _targetPosition = movingPositions.front();
    StartPatrol();
}

void PatrolEnemy::StartPatrol() {
    if (PointCount() >= 2 && !(speed > 0) && !_speedReported) {
        _speedReported = true;
        engine::Log::Error(object().name() + ": " + std::string(typeName()) +
                           ".speed must be above 0; the patrol does not start");
    }
    RestartRoutine(_moveRoutine, Patrol());
}

void PatrolEnemy::StopPatrol() {
    _moveTween.Kill();
    StopRoutine(_moveRoutine);
}

void PatrolEnemy::Flip(bool value) {
    _flip = value;
    const PatrolMember& m = Member();
    object().setEulerAngles({0, value ? m.yawFlipped : m.yawUnflipped, 0});
}

engine::Task PatrolEnemy::Patrol() {
    if (isDead || PointCount() < 2 || !(speed > 0)) co_return;
    engine::World& w = world();
    co_await engine::Delay(w, StartWait);
    const PatrolMember& m = Member();
    if (m.points == PatrolPoints::XOnly) {
        // Built only once, so a patrol resumed later keeps the height and depth of the first
        // start.
        if (_movingPositions.empty()) {
            const engine::Vector3 at = object().position();
            for (float x : movingPoints) _movingPositions.push_back({x, at.y, at.z});
        }
        _targetPosition = _movingPositions.front();
    }
    const int count = PointCount();
    while (true) {
        if (object().destroyQueued() || isDead) co_return;
        float d = engine::Vector3::Distance(object().position(), _targetPosition) / speed;
        // The limit is a time, so the distance it stands for grows with speed: 0.02 units at speed
        // 2. With 3 points, index 2 is followed by 0.
        if (d <= ArrivedLegTime) {
            _nextPosIndex = (_nextPosIndex + 1) % count;
            _targetPosition = PointAt(_nextPosIndex);
            d = engine::Vector3::Distance(object().position(), _targetPosition) / speed;
        }
        const float ownX = object().position().x;
        Flip(m.flipWhenTargetAtOrLeft ? _targetPosition.x <= ownX : _targetPosition.x >= ownX);
        ChangeAnimationState(m.walk.Pick(world()), 0.25f);
        // The callback holds a Ref and tests it, rather than relying on a bare pointer to the
        // enemy.
        engine::Ref<PatrolEnemy> self(this);
        _moveTween = engine::tweens::Move(object(), _targetPosition, d);
        _moveTween.SetEase(engine::Ease::Linear).OnComplete([self] {
            if (PatrolEnemy* e = self.get()) e->ChangeAnimationState(e->Member().arrive.Pick(e->world()), 0.25f);
        });
        const int pause = random().Range(1, 3);
        // The tween runs during this wait, so the leg's time is part of it: 6 units at speed 2
        // take 3 s, and the wait is 4 or 5 s.
        co_await engine::Delay(w, d + pause);
    }
}

}  // namespace Characters
