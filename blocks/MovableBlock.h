// A block that travels in straight lines through its waypoints, in list order and then from the
// first again, at a constant speed, by setting its position each frame (no forces).
//
// Rules callers rely on:
// - It goes first to waypoint 0 from where it was placed; a waypoint's position is read afresh
//   every frame, so a moving waypoint is followed (one inside the block's own tree is never
//   reached).
// - On arriving (closer than 1e-5) it stands still for one frame while it picks the next one;
//   with a single waypoint it stays there, re-picking it every frame.
// - Empty waypoint lists, unset waypoints and speeds of 0 or less are rejected by Validate; in
//   play such a block stands still (logged once) instead of failing or running away.
#pragma once

#include <vector>

#include "platform/scene.h"

namespace Blocks {

class MovableBlock final : public engine::Component {
    ENGINE_COMPONENT(MovableBlock)
public:
    std::vector<engine::Ref<engine::Object>> positions;
    float speed = 1.0f;

    void Fields(engine::FieldVisitor& v) override {
        v.field("positions", positions);
        v.field("speed", speed);
    }
    void Validate(engine::Validation& out) const override;
    void Start() override;
    void Update() override { Move(); }

    // One frame of travel on game time.
    void Move();

    int nextPosIndex() const { return _nextPosIndex; }
    engine::Object* nextPos() const { return _nextPos.get(); }

private:
    bool Usable();

    int _nextPosIndex = 0;
    engine::Ref<engine::Object> _nextPos;
    bool _reported = false;
};

}  // namespace Blocks
