// A laser: a beam cast each frame along the object's right axis (+x) that stops at the first
// collider it meets, kills the characters it meets (below), sets off a bomb it hits (a held
// bomb's collider is off, so only thrown and dropped ones), and switches itself on and off on a
// fixed cycle of game time. The beam is a two-point line with a scrolling texture; two glows
// mark the emitter and the impact point while the beam hits something.
//
// Rules callers rely on:
// - On from creation; with cycle c > 0 it is on for c seconds, off for c, and so on, switching
//   in the first frame whose timer reaches c (the excess is dropped). A cycle of 0 keeps it on.
// - Buttons do not switch it: the block operations stay empty. DisableBeam is the laser's own
//   hiding of its beam and glows, used by the cycle.
// - A ray that meets nothing draws a 100-unit beam with both glows hidden.
// - While on, the beam kills as a shape, once per frame that ran physics steps: a thin capsule
//   from the emitter to where the ray stops, as wide as the drawn line. Every character it
//   touches, one it starts inside included, or that crossed it during those steps, dies
//   (HazardSweep), so a fast or attacking body never passes it unharmed.
// - A bomb is set off when the ray meets it, and also when its body crosses the beam as the
//   camera sees the room (in x-y, at any depth within TargetDepthReach of the beam): a bomb
//   thrown from a hand swung out of the room's plane goes off where it passes the beam on
//   screen. Held and spent bombs have their colliders off and are passed over.
// - The line's material is shared: every laser using it scrolls it once per frame, and the last
//   one updated sets its scale (one texture repeat per 3 units of beam).
#pragma once

#include "blocks/Block.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace Blocks {

class Laser final : public Block {
    ENGINE_COMPONENT(Laser)
public:
    static constexpr float EmptyBeamLength = 100.0f;
    static constexpr float UnitsPerTextureRepeat = 3.0f;
    static constexpr float TextureScrollSpeed = 8.0f;
    // The deadly beam's width when the laser has no line to take it from.
    static constexpr float DefaultBeamWidth = 0.1f;
    // How far out of the room's plane a bomb crossing the beam is still set off.
    static constexpr float TargetDepthReach = 1.0f;

    float cycle = 2.0f;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::Object> laserStart;
    engine::Ref<engine::Object> laserEnd;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::Validation& out) const override;
    void Update() override;


    // Casts and draws the beam for this frame and applies its effects.
    void Shoot();
    // The beam's deadly shape as this frame's Shoot drew it, and the kill of what it met.
    engine::CapsuleShape BeamShape() const;
    void KillWhatTheBeamMet();
    // Sets off every bomb whose body the beam crosses in the room's plane.
    void SetOffWhatCrossesIt(engine::Physics& physics);
    void DrawLine(engine::Vector3 start, engine::Vector3 end);
    void PlayLaserAnim();
    // Hides the beam's line object and both glows.
    void DisableBeam();

    bool active() const { return _active; }
    float timer() const { return _timer; }
    engine::Vector3 startPos() const { return _startPos; }
    engine::Vector3 endPos() const { return _endPos; }

private:
    // True when o is this laser's object or one above it.
    bool HoldsThisLaser(const engine::Object& o) const;
    void SetShown(const engine::Ref<engine::Object>& o, bool on);

    engine::Vector3 _startPos;
    engine::Vector3 _endPos;
    bool _active = true;
    float _timer = 0;
    int64_t _checkedStep = -1;
};

}  // namespace Blocks
