/*
 * Moves the block toward its current waypoint once per frame and picks the next one only in a
 * frame that begins on the current one. Start sets the first target; until then Move finds none
 * and reports the block as unusable.
 */
#include "blocks/MovableBlock.h"

#include <cmath>
#include <string>

#include "platform/log.h"
#include "platform/world.h"

namespace Blocks {

void MovableBlock::Validate(engine::Validation& out) const {
    if (positions.empty()) out.Error("positions", "needs at least one waypoint");
    for (size_t i = 0; i < positions.size(); ++i)
        if (!positions[i]) out.Error("positions", "waypoint " + std::to_string(i) + " is not set");
    if (!(std::isfinite(speed) && speed > 0)) out.Error("speed", "must be above 0");
}

void MovableBlock::Start() {
    if (!positions.empty()) _nextPos = positions[0];
}

bool MovableBlock::Usable() {
    const bool ok = !positions.empty() && _nextPos && std::isfinite(speed) && speed > 0;
    if (!ok && !_reported) {
        _reported = true;
        engine::Log::Error("MovableBlock '" + object().path() +
                           "': needs waypoints that exist and a speed above 0; it stands still");
    }
    return ok;
}

void MovableBlock::Move() {
    if (!Usable()) return;
    const engine::Vector3 p = object().position();
    const engine::Vector3 w = _nextPos->position();
    const engine::Vector3 toTarget = w - p;
    if (toTarget.sqrMagnitude() < 1e-10f) {
        // Wraps to the front of the list: with three waypoints, index 2 is followed by 0.
        _nextPosIndex = (_nextPosIndex + 1) % static_cast<int>(positions.size());
        _nextPos = positions[static_cast<size_t>(_nextPosIndex)];
        return;
    }
    const float step = speed * world().time().deltaTime;
    const float distance = toTarget.magnitude();
    // The last step lands exactly on the waypoint instead of overshooting. At speed 1 and a 0.02 s
    // frame, a distance of 0.5 is covered by 4%, while 0.01 snaps to the end.
    object().setPosition(distance <= step ? w : p + toTarget * (step / distance));
}

}  // namespace Blocks
