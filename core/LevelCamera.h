// The lens a level's room is framed with, set by its designer on the level's root object: the
// point the main camera looks at, its orthographic size, and the size of the slow camera that
// closes in on the last kill. Both sizes are the ones a screen with no size change gets (a tall
// phone); the aspect-ratio fitter's change for the screen's shape is added on top, as it is to
// the rig's own lenses. A level without one is seen through the camera rig's own lenses.
//
// Rules callers rely on:
// - The camera manager reads it once per level set-up (CameraManager::FrameLevel); changing it
//   later changes nothing on screen until the next set-up.
#pragma once

#include "platform/math.h"
#include "platform/scene.h"

namespace Managers {

class LevelCamera final : public engine::Component {
    ENGINE_COMPONENT(LevelCamera)
public:
    // The centre of the view in the room's plane (world x, y).
    engine::Vector2 center{0, 2.45f};
    float orthographicSize = 6.3f;
    float slowOrthographicSize = 3.8f;

    void Fields(engine::FieldVisitor& v) override {
        v.field("center", center);
        v.field("orthographicSize", orthographicSize);
        v.field("slowOrthographicSize", slowOrthographicSize);
    }
    void Validate(engine::Validation& out) const override;
};

}  // namespace Managers
