// The visible web line the hero shoots from one hand to a grapple point. It does no physics: its
// tip travels from the hand toward the point and the line carries a transverse wave whose
// amplitude follows a damped spring, kicked at each shot, so the rope wobbles and hangs straight.
//
// Rules callers rely on:
// - Shoot only sets the target; drawing starts at the next after-frame pass (LateUpdate) and
//   needs the owner (SetHero). A Shoot while drawing moves the target without a new kick.
// - Clear hides the line, puts the tip at the hand and resets the spring; the next shot's tip
//   starts from there.
// - The tip and the wave run on scaled game time; drawing allocates nothing per frame.
// - The look's optional parts follow the line each drawn frame: `edge`, a second line behind it
//   with the same points (the strand's dark rim); `head`, shown at the tip while it travels and
//   turned along the shot; `anchor`, shown where the rope holds once the tip has arrived. Both
//   marks sit markDepth in front of the rope's plane, so block faces never hide them. Clear
//   hides them and empties the edge.
#pragma once

#include "core/CharacterBase.h"
#include "core/Enums.h"
#include "core/HeroBase.h"
#include "core/Spring.h"
#include "platform/curve.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace Weapons {

class WebRope final : public engine::Component {
    ENGINE_COMPONENT(WebRope)
public:
    PositionType positionType = PositionType::Left;
    int quality = 20;
    float damper = 14;
    float strength = 800;
    float velocity = 15;
    float waveCount = 3;
    float waveHeight = 1;
    engine::AnimationCurve affectCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
    engine::Ref<engine::LineRenderer> edge;
    engine::Ref<engine::Object> head;
    engine::Ref<engine::Object> anchor;
    float markDepth = -1.1f;

    void Fields(engine::FieldVisitor& v) override {
        v.field("positionType", positionType);
        v.field("quality", quality);
        v.field("damper", damper);
        v.field("strength", strength);
        v.field("velocity", velocity);
        v.field("waveCount", waveCount);
        v.field("waveHeight", waveHeight);
        v.field("affectCurve", affectCurve);
        v.field("edge", edge);
        v.field("head", head);
        v.field("anchor", anchor);
        v.field("markDepth", markDepth);
    }
    void Validate(engine::Validation& out) const override {
        if (quality < 1) out.Error("quality", "must be at least 1");
    }

    void Awake() override;
    void LateUpdate() override { DrawRope(); }

    void SetHero(Characters::HeroBase* hero);
    void Shoot(engine::Vector3 grapplePoint);
    void Clear();
    void DrawRope();

    bool isShooting() const { return _isShooting; }
    engine::Vector3 grapplePoint() const { return _grapplePoint; }
    engine::Vector3 tip() const { return _currentGrapplePosition; }
    const Utils::Spring& spring() const { return _spring; }
    engine::LineRenderer* lineRenderer() const { return _lineRenderer.get(); }

private:
    engine::Vector3 handPosition() const;
    // Places the edge, head and anchor for the points just drawn (d: the shot's direction).
    void DrawMarks(engine::LineRenderer& line, engine::Vector3 d);
    void HideMarks();

    // The hero's character; a weak handle, so a rope never reads a hero that is gone.
    engine::Ref<Characters::CharacterBase> _hero;
    bool _isShooting = false;
    engine::Vector3 _grapplePoint;
    Utils::Spring _spring;
    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::Vector3 _currentGrapplePosition;
};

}  // namespace Weapons
