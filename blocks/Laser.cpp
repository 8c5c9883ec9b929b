/*
 * Casts a beam each frame from the object's position along its right axis, draws it, then kills or
 * sets off what it meets. Update scrolls the texture, advances the on/off timer and, while on,
 * runs Shoot before the kill check. DrawLine records the two end points that the bomb check, the
 * kill check and the next frame's texture scale all read, so the line has to be drawn before those
 * checks run. Showing and hiding go through helpers that leave the laser's own object active,
 * because an inactive laser could not switch itself back on.
 */
#include "blocks/Laser.h"

#include <algorithm>
#include <cmath>

#include "blocks/HazardSweep.h"
#include "blocks/LaserTarget.h"

namespace Blocks {

void Laser::Fields(engine::FieldVisitor& v) {
    Block::Fields(v);
    // Only the configured values are visited; the timer, the on/off state and the end points are
    // runtime state and begin at their defaults.
    v.field("cycle", cycle);
    v.field("lineRenderer", lineRenderer);
    v.field("laserStart", laserStart);
    v.field("laserEnd", laserEnd);
}

void Laser::Validate(engine::Validation& out) const {
    // Written as a negated "finite and at least 0" so that NaN and infinity are refused along with
    // negative numbers.
    if (!(std::isfinite(cycle) && cycle >= 0)) out.Error("cycle", "must be 0 (always on) or more seconds");
    if (!lineRenderer) out.Error("lineRenderer", "must name the beam's line renderer");
    if (!laserStart) out.Error("laserStart", "must name the emitter's glow");
    if (!laserEnd) out.Error("laserEnd", "must name the impact's glow");
    // Hiding the beam deactivates these objects; the laser itself must stay active to come back.
    auto holdsLaser = [&](const engine::Object* o) { return o && object().IsChildOf(o); };
    if (lineRenderer && holdsLaser(&lineRenderer->object()))
        out.Error("lineRenderer", "must sit on a child object, not on the laser's own object or above it");
    if (holdsLaser(laserStart.get())) out.Error("laserStart", "must be a child object, not the laser or above it");
    if (holdsLaser(laserEnd.get())) out.Error("laserEnd", "must be a child object, not the laser or above it");
}

void Laser::Update() {
    if (object().destroyQueued()) return;
    // Runs before Shoot, so the texture is scaled to the beam drawn in the previous frame. It also
    // runs while the laser is off, which keeps the scroll moving through the dark half of the
    // cycle.
    PlayLaserAnim();
    // A negative or broken cycle is refused by the content check; in play it keeps the laser on
    // rather than flickering every frame.
    if (cycle > 0 && std::isfinite(cycle)) {
        _timer += world().time().deltaTime;
        // With a cycle of 2, a timer at 1.99 and a frame of 0.03 s, the sum 2.02 switches the beam
        // and the timer restarts at 0, not at 0.02.
        if (_active && _timer >= cycle) {
            _active = false;
            _timer = 0;
            // Shoot does not run while the laser is off, so the last drawn beam would stay visible
            // without this.
            DisableBeam();
        } else if (!_active && _timer >= cycle) {
            // Nothing is shown here: the Shoot below runs in this same frame and brings the line
            // back.
            _active = true;
            _timer = 0;
        }
    }
    if (_active) {
        Shoot();
        KillWhatTheBeamMet();
    }
}

void Laser::KillWhatTheBeamMet() {
    engine::Physics* physics = world().system<engine::Physics>();
    if (!physics || !StepsToCheck(*physics, _checkedStep)) return;
    // The beam as this frame's ray drew it.
    const engine::CapsuleShape beam = BeamShape();
    // The beam may point any way, so its ends are sorted per axis before the box is built. The
    // radius is then added on both sides: a beam from (0,0,0) to (4,0,0) with radius 0.05 gives
    // centre (2,0,0) and size (4.1, 0.1, 0.1).
    const engine::Vector3 lo = engine::Vector3::Min(beam.a, beam.b), hi = engine::Vector3::Max(beam.a, beam.b);
    const engine::Vector3 pad{beam.radius, beam.radius, beam.radius};
    const engine::Bounds reach((lo + hi) * 0.5f, hi - lo + pad * 2.0f);
    KillWhatCrosses(
        *physics, reach, 2 * beam.radius,
        [physics, beam](const engine::Collider& c, engine::Vector3 shift) { return physics->Touches(c, shift, beam); },
        "laser");
}

engine::CapsuleShape Laser::BeamShape() const {
    const engine::LineRenderer* line = lineRenderer.get();
    // A line width of 0 or less also falls back to the default, so the capsule keeps a radius
    // above 0 (0.05 for the default width).
    const float width = line && line->startWidth > 0 ? line->startWidth : DefaultBeamWidth;
    return {_startPos, _endPos, width * 0.5f};
}

void Laser::PlayLaserAnim() {
    engine::LineRenderer* line = lineRenderer.get();
    if (!line) return;
    engine::MaterialHandle m = line->sharedMaterial();
    if (!m) return;
    // A beam 6 units long shows the texture twice, so its pattern keeps its size instead of
    // stretching.
    m->textureScale = {(_endPos - _startPos).magnitude() / UnitsPerTextureRepeat, 1};
    m->textureOffset.x -= TextureScrollSpeed * world().time().deltaTime;
}

void Laser::Shoot() {
    const engine::Vector3 origin = object().position();
    const engine::Vector3 direction = object().right();
    engine::RaycastHit hit;
    engine::Physics* physics = world().system<engine::Physics>();
    // A world without physics is treated like a ray that meets nothing. Past this block, both
    // `hit` and `physics` can be used.
    if (!physics || !physics->Raycast(origin, direction, hit)) {
        DrawLine(origin, origin + direction * EmptyBeamLength);
        SetShown(laserEnd, false);
        SetShown(laserStart, false);
        return;
    }
    DrawLine(origin, hit.point);
    SetShown(laserStart, true);
    if (engine::Object* glow = laserStart.get()) glow->setPosition(origin);
    SetShown(laserEnd, true);
    if (engine::Object* glow = laserEnd.get()) glow->setPosition(hit.point);
    // Characters die by the beam's shape (KillWhatTheBeamMet); a bomb it meets goes off.
    if (hit.collider)
        if (auto* target = hit.collider->object().GetComponent<LaserTarget>()) target->SetOff();
    SetOffWhatCrossesIt(*physics);
}

namespace {

// Distance in the room's plane (x-y) from p to the segment a-b.
float PlaneDistanceToSegment(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b) {
    const float abx = b.x - a.x, aby = b.y - a.y;
    const float apx = p.x - a.x, apy = p.y - a.y;
    const float length2 = abx * abx + aby * aby;
    // Position of the nearest point along the segment, held between its ends. For a=(0,0),
    // b=(10,0), p=(12,3) the raw value 1.2 becomes 1, leaving an offset of (2,3) and a distance of
    // about 3.6. A segment without length uses a, which avoids dividing by 0.
    const float t = length2 > 0 ? std::clamp((apx * abx + apy * aby) / length2, 0.0f, 1.0f) : 0.0f;
    const float dx = apx - t * abx, dy = apy - t * aby;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void Laser::SetOffWhatCrossesIt(engine::Physics& physics) {
    const engine::CapsuleShape beam = BeamShape();
    // A first, wide pass: the capsule reaches TargetDepthReach in every direction, so it also
    // returns things well above or below the beam. The x-y test below narrows them down.
    for (engine::Collider* c : physics.OverlapCapsule({beam.a, beam.b, TargetDepthReach})) {
        if (!c) continue;
        auto* target = c->object().GetComponent<LaserTarget>();
        if (!target) continue;
        const engine::Bounds b = c->bounds();
        // The body counts as a circle with the larger of its x and y half sizes as radius. Half
        // sizes of 0.2 and 0.3 with a beam radius of 0.05 set it off within 0.35 of the beam's
        // centre line.
        if (PlaneDistanceToSegment(b.center, beam.a, beam.b) <= std::max(b.extents.x, b.extents.y) + beam.radius)
            target->SetOff();
    }
}

void Laser::DrawLine(engine::Vector3 start, engine::Vector3 end) {
    engine::LineRenderer* line = lineRenderer.get();
    if (!line) return;
    if (HoldsThisLaser(line->object()))
        line->setEnabled(true);
    else
        line->object().SetActive(true);
    line->setPositionCount(2);
    line->SetPosition(0, start);
    line->SetPosition(1, end);
    _startPos = start;
    _endPos = end;
}

void Laser::DisableBeam() {
    if (engine::LineRenderer* line = lineRenderer.get()) {
        // Must choose the same way as DrawLine: a line hidden by its component would not come back
        // if DrawLine only activated the object, nor the other way round.
        if (HoldsThisLaser(line->object()))
            line->setEnabled(false);
        else
            line->object().SetActive(false);
    }
    SetShown(laserStart, false);
    SetShown(laserEnd, false);
}

bool Laser::HoldsThisLaser(const engine::Object& o) const { return object().IsChildOf(&o); }

void Laser::SetShown(const engine::Ref<engine::Object>& o, bool on) {
    // A glow on the laser's own object (refused by the content check) is left as it is, so the
    // laser never deactivates itself.
    if (engine::Object* obj = o.get(); obj && !HoldsThisLaser(*obj)) obj->SetActive(on);
}

}  // namespace Blocks
