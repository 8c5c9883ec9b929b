// A soft shadow on the surface under a character or prop: a flat decal kept on the top of the
// nearest "Wall" surface straight below its target (a figure's pelvis bone, a prop), drawn on
// that surface's front face so that the room's camera, which looks at the rooms face on, sees
// it just under the feet. It grows fainter and smaller as the target rises above the surface.
//
// Rules callers rely on:
// - The component moves its own object (world placement; its parent may turn as it likes) after
//   every frame's movement; the object's renderer carries the picture, whose top edge lies on
//   the surface.
// - Nothing below the target within reach: the shadow's renderer is switched off (and on again
//   when a surface comes back under it). The target gone: the shadow stays where it was last put.
// - It looks down again only when the target has moved, so a figure at rest costs nothing.
#pragma once

#include "platform/render.h"
#include "platform/scene.h"

namespace Managers {

class ContactShadow final : public engine::Component {
    ENGINE_COMPONENT(ContactShadow)
public:
    engine::Ref<engine::Object> target;
    float width = 0.8f;        // at the surface
    float height = 0.16f;      // of the picture, at the surface
    float fadeHeight = 3.0f;   // above the surface, where the shadow has shrunk to its least
    float opacity = 0.45f;     // at the surface
    float reach = 30.0f;       // how far down it looks

    void Fields(engine::FieldVisitor& v) override {
        v.field("target", target);
        v.field("width", width);
        v.field("height", height);
        v.field("fadeHeight", fadeHeight);
        v.field("opacity", opacity);
        v.field("reach", reach);
    }
    void Validate(engine::Validation& out) const override {
        if (!target) out.Error("target", "must name what casts the shadow");
        if (!(fadeHeight > 0)) out.Error("fadeHeight", "must be above 0");
    }

    void LateUpdate() override;
    // Looks down from the target now and places the shadow (LateUpdate calls it when moved).
    void Place();
    bool onSurface() const { return _onSurface; }

private:
    engine::Vector3 _lastTarget{0, 1e9f, 0};
    bool _onSurface = false;
};

}  // namespace Managers
