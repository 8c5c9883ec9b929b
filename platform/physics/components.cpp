// The physics components: designer fields, setters that mark their records for the next
// use, forces, bounds and closest points.
#include <cmath>

#include "platform/log.h"
#include "platform/physics/impl.h"

namespace engine {

using physics_detail::fromBt;

namespace {

// Null when the world has no Physics system, so callers test the result before using it; the
// setters and component callbacks then do nothing further.
physics_detail::Impl* implOf(const Component& c) {
    Physics* p = c.world().system<Physics>();
    return p ? &p->impl() : nullptr;
}

}  // namespace

// ---- value types ----

bool Bounds::Contains(Vector3 p) const {
    // Faces count as inside: with bounds from 0 to 2 on x, both 0 and 2 pass. A NaN coordinate
    // fails its comparisons, so such a point is reported as outside.
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
    // Clamping per axis leaves a point already inside unchanged. With bounds from 0 to 2 on every
    // axis, (5, 1, -3) becomes (2, 1, 0).
    Vector3 lo = min(), hi = max();
    return {mathf::Clamp(p.x, lo.x, hi.x), mathf::Clamp(p.y, lo.y, hi.y), mathf::Clamp(p.z, lo.z, hi.z)};
}

Object* Collision::gameObject() const { return collider ? &collider->object() : nullptr; }

// Looked up at the time of the call, not stored with the hit, so the answer follows later changes
// in the hierarchy.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

// ---- Rigidbody ----

void Rigidbody::Fields(FieldVisitor& v) {
    v.field("mass", _mass);
    v.field("drag", _drag);
    v.field("angularDrag", _angularDrag);
    v.field("useGravity", _useGravity);
    v.field("isKinematic", _isKinematic);
    v.field("detectCollisions", _detectCollisions);
    v.field("continuousCollision", _continuous);
    v.field("freezePositionX", _freezePos[0]);
    v.field("freezePositionY", _freezePos[1]);
    v.field("freezePositionZ", _freezePos[2]);
    v.field("freezeRotationX", _freezeRot[0]);
    v.field("freezeRotationY", _freezeRot[1]);
    v.field("freezeRotationZ", _freezeRot[2]);
}

void Rigidbody::changed() {
    // Without a record the setter has only stored its value. With one, both flags are needed: the
    // record's own says which body changed, and the shared anyDirty says that there is something
    // to look for.
    if (!_rec) return;
    _rec->dirty = true;
    if (auto* impl = implOf(*this)) impl->anyDirty = true;
}

void Rigidbody::setMass(float m) {
    // NaN compares false with 0, so the finite test has to stand beside the sign test. A refused
    // value leaves both the mass and the dirty flags as they were.
    if (!std::isfinite(m) || m <= 0) {
        Log::Error("Rigidbody on '" + object().path() + "': mass must be above 0; it is kept");
        return;
    }
    if (_mass == m) return;
    _mass = m;
    changed();
}
void Rigidbody::setIsKinematic(bool on) {
    if (_isKinematic == on) return;
    _isKinematic = on;
    changed();
}
void Rigidbody::setUseGravity(bool on) {
    if (_useGravity == on) return;
    _useGravity = on;
    changed();
}
void Rigidbody::setDrag(float d) {
    if (_drag == d) return;
    _drag = d;
    changed();
}
void Rigidbody::setAngularDrag(float d) {
    if (_angularDrag == d) return;
    _angularDrag = d;
    changed();
}
void Rigidbody::setDetectCollisions(bool on) {
    if (_detectCollisions == on) return;
    _detectCollisions = on;
    changed();
}
void Rigidbody::setContinuousCollision(bool on) {
    if (_continuous == on) return;
    _continuous = on;
    changed();
}
void Rigidbody::setFreezePosition(int axis, bool on) {
    // There is no comparison with the old flag here, so even setting the same value again marks
    // the record.
    _freezePos[clampAxis(axis)] = on;
    changed();
}
void Rigidbody::setFreezeRotation(int axis, bool on) {
    _freezeRot[clampAxis(axis)] = on;
    changed();
}
void Rigidbody::setFreezeRotation(bool on) {
    _freezeRot[0] = _freezeRot[1] = _freezeRot[2] = on;
    changed();
}

void Rigidbody::setSleepThresholds(float linear, float angular) {
    // Both values are checked before either is stored, so one bad argument leaves the pair
    // unchanged.
    if (!std::isfinite(linear) || !std::isfinite(angular) || linear < 0 || angular < 0) {
        Log::Error("Rigidbody on '" + object().path() + "': sleep thresholds must be finite and not negative; they are kept");
        return;
    }
    _sleepLinear = linear;
    _sleepAngular = angular;
    // Handed straight to an existing dynamic body instead of going through changed(). For a
    // kinematic body, or before there is one, the values are only kept in the component.
    if (_rec && _rec->bt && !_rec->kinematic) _rec->bt->setSleepingThresholds(linear, angular);
}

void Rigidbody::SettleAfter(float seconds, float restSpeed) {
    // Only NaN is refused for the time: a negative value is the way to switch settling off, and
    // infinity is accepted.
    if (std::isnan(seconds) || !std::isfinite(restSpeed) || restSpeed < 0) {
        Log::Error("Rigidbody on '" + object().path() + "': settling needs a time and a speed not below 0; unchanged");
        return;
    }
    // Each accepted call starts over, with the count of slow time back at 0. SettleAfter(-1, 0.1)
    // gives _settles false and _settleLeft 0, while SettleAfter(0, 0.1) has settling on with no
    // time left to wait.
    _settles = seconds >= 0;
    _settleLeft = _settles ? seconds : 0.0f;
    _restSpeed = restSpeed;
    _slowFor = 0;
}

// The order of the tests matters: the body is asked only once inBullet is known. A kinematic body
// never reports itself as sleeping.
bool Rigidbody::isSleeping() const { return _rec && _rec->inBullet && !_rec->kinematic && !_rec->bt->isActive(); }

Vector3 Rigidbody::velocity() const {
    // A velocity that was set but not yet taken over wins over the live one from Bullet, and
    // pending changes are added on top. Code that reads the velocity right after setting it or
    // pushing the body therefore sees the result before the next step.
    Vector3 base = _velocity;
    if (!_setVelocity && _rec && _rec->inBullet) base = fromBt(_rec->bt->getLinearVelocity());
    return base + _deltaV;
}
void Rigidbody::setVelocity(Vector3 v) {
    if (!v.isFinite()) return;
    // Clearing _deltaV makes the new value absolute: earlier impulses are dropped, later ones add
    // to it. Setting 5 along z and then applying an impulse of 10 at mass 2 reads back as 10.
    _velocity = v;
    _setVelocity = true;
    _deltaV = {};
}
Vector3 Rigidbody::angularVelocity() const {
    Vector3 base = _angularVelocity;
    if (!_setAngular && _rec && _rec->inBullet) base = fromBt(_rec->bt->getAngularVelocity());
    return base + _deltaW;
}
void Rigidbody::setAngularVelocity(Vector3 w) {
    if (!w.isFinite()) return;
    _angularVelocity = w;
    _setAngular = true;
    _deltaW = {};
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    if (!f.isFinite() || _isKinematic) return;
    // The floor keeps the impulse division finite should _mass hold 0, since setMass is not the
    // only path to that field: Fields() hands it to the visitor too.
    const float m = std::max(_mass, 1e-4f);
    // Forces gather in _force, while impulses become a velocity change at once, using the mass at
    // the time of the call. At mass 2, an acceleration of 3 adds a force of 6 and an impulse of 10
    // adds 5 to the velocity.
    switch (mode) {
        case ForceMode::Force: _force += f; break;
        case ForceMode::Acceleration: _force += f * m; break;
        case ForceMode::Impulse: _deltaV += f / m; break;
        case ForceMode::VelocityChange: _deltaV += f; break;
    }
}

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    if (!t.isFinite() || _isKinematic) return;
    auto angular = [&](Vector3 x) {
        // Through the inverse inertia when the body is in physics, else as a point mass.
        if (_rec && _rec->inBullet) return fromBt(_rec->bt->getInvInertiaTensorWorld() * physics_detail::bt(x));
        return x / std::max(_mass, 1e-4f);
    };
    // Only an impulse needs the inertia here. An acceleration is turned into a velocity change
    // right away for one fixed step: 10 with a step of 0.02 adds 0.2. AddForce differs, as it
    // gathers acceleration as force.
    switch (mode) {
        case ForceMode::Force: _torque += t; break;
        case ForceMode::Acceleration: _deltaW += t * world().time().fixedDeltaTime; break;
        case ForceMode::Impulse: _deltaW += angular(t); break;
        case ForceMode::VelocityChange: _deltaW += t; break;
    }
}

void Rigidbody::AddExplosionForce(float strength, Vector3 centre, float radius, float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(strength) || !centre.isFinite() || !std::isfinite(radius) || !std::isfinite(upwardsModifier))
        return;
    Vector3 com = worldCenterOfMass();
    float dist = Vector3::Distance(com, centre);
    // A radius of 0 or less means no limit: distance is ignored and the full strength applies.
    if (radius > 0 && dist > radius) return;
    // Linear from full strength at the centre to none at the edge: strength 100, radius 10 and
    // distance 4 give 60. The upwards modifier lowers the centre for the direction only, so it
    // does not weaken the push.
    float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
    Vector3 dir = (com - (centre - Vector3::up() * upwardsModifier)).normalized();
    if (dir == Vector3::zero()) dir = Vector3::up();  // at the centre itself: straight up, never NaN
    AddForce(dir * (strength * falloff), mode);
}

void Rigidbody::MovePosition(Vector3 p) {
    if (!p.isFinite()) return;
    // Only a request is stored, and the object does not move here. A second call before it is used
    // replaces the first target.
    _movePos = p;
    _hasMove = true;
}
void Rigidbody::MoveRotation(Quaternion q) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) return;
    _moveRot = q.normalized();
    _hasMoveRot = true;
}

Vector3 Rigidbody::positionBeforeLastSteps() const {
    // The recorded start counts only for a body in Bullet with a stepFrame of at least 0;
    // otherwise the current position is the answer.
    if (_rec && _rec->inBullet && _rec->stepFrame >= 0) return _rec->wayStart;
    return object().position();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (_rec && _rec->inBullet) return fromBt(_rec->bt->getCenterOfMassPosition());
    return object().position();
}

void Rigidbody::OnEnable() {
    if (auto* impl = implOf(*this)) impl->addBody(*this);
}
void Rigidbody::OnDisable() {
    if (auto* impl = implOf(*this)) impl->removeBody(*this);
}
void Rigidbody::OnDestroy() { OnDisable(); }

// ---- Collider ----

void Collider::Fields(FieldVisitor& v) { v.field("isTrigger", _isTrigger); }

void Collider::changed() {
    // No record means nothing to mark, as in Rigidbody::changed().
    if (!_rec) return;
    _rec->dirty = true;
    // A collider that has a body and does not own its object changes something the body holds, so
    // marking the collider's record alone would leave the body's unmarked.
    if (_rec->body && !_rec->ownsObject()) _rec->body->dirty = true;
    if (auto* impl = implOf(*this)) impl->anyDirty = true;
}

void Collider::setIsTrigger(bool on) {
    if (_isTrigger == on) return;
    _isTrigger = on;
    changed();
}

Bounds Collider::bounds() const {
    // Built afresh from the current fields and pose, so the result does not wait for physics to
    // take up a change. Unusable data gives a box of zero size at the object, which keeps NaN from
    // the fields out of the result.
    physics_detail::Geom g = physics_detail::makeGeom(*this, physics_detail::worldPose(object()));
    if (g.bad) return Bounds(object().position(), Vector3::zero());
    return physics_detail::geomBounds(g);
}

Vector3 Collider::ClosestPoint(Vector3 p) const {
    physics_detail::Geom g = physics_detail::makeGeom(*this, physics_detail::worldPose(object()));
    // Returning p covers two cases the caller cannot tell apart: p lies inside the shape, or there
    // is no usable shape.
    if (!g.usable() || !p.isFinite()) return p;
    return physics_detail::geomClosestPoint(g, p);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Live: the body physics will attach it to at its next use.
    const bool physics = implOf(*this) != nullptr;
    // The search starts at the collider's own object and goes up, so the nearest qualifying body
    // wins and one that does not qualify is passed over in favour of an ancestor's.
    for (const Object* o = &object(); o; o = o->parent()) {
        Rigidbody* found = nullptr;
        o->ForEachComponent<Rigidbody>([&](Rigidbody* rb) {
            // The visit runs over all bodies on the object, so the test on found keeps the first
            // match.
            if (!found && (physics ? rb->inPhysics() : rb->isActiveAndEnabled())) found = rb;
        });
        if (found) return found;
    }
    return nullptr;
}

void Collider::OnEnable() {
    if (auto* impl = implOf(*this)) impl->addCollider(*this);
}
void Collider::OnDisable() {
    if (auto* impl = implOf(*this)) impl->removeCollider(*this);
}
void Collider::OnDestroy() { OnDisable(); }

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.field("center", _center);
    v.field("size", _size);
}
void BoxCollider::setCenter(Vector3 c) {
    _center = c;
    changed();
}
void BoxCollider::setSize(Vector3 s) {
    _size = s;
    changed();
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.field("center", _center);
    v.field("radius", _radius);
}
void SphereCollider::setCenter(Vector3 c) {
    _center = c;
    changed();
}
void SphereCollider::setRadius(float r) {
    if (_radius == r) return;
    _radius = r;
    changed();
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.field("center", _center);
    v.field("radius", _radius);
    v.field("height", _height);
    v.field("direction", _direction);
}
void CapsuleCollider::setCenter(Vector3 c) {
    _center = c;
    changed();
}
void CapsuleCollider::setRadius(float r) {
    _radius = r;
    changed();
}
void CapsuleCollider::setHeight(float h) {
    _height = h;
    changed();
}
void CapsuleCollider::setDirection(int axis) {
    // 0, 1 and 2 stand for x, y and z; anything else falls back to y, so 7 becomes 1. makeGeom
    // repeats this check because the field can also be reached through Fields().
    _direction = axis < 0 || axis > 2 ? 1 : axis;
    changed();
}

// ---- Joint ----

void Joint::Fields(FieldVisitor& v) {
    v.field("kind", kind);
    v.field("connectedBody", connectedBody);
    v.field("anchor", anchor);
    v.field("axis", axis);
    v.field("swingAxis", swingAxis);
    v.field("swingLimit1", swingLimit1);
    v.field("swingLimit2", swingLimit2);
    v.field("twistLimit", twistLimit);
}

// Being enabled is not enough: a joint can have a record and still answer false.
bool Joint::built() const { return _rec && _rec->c; }

void Joint::OnEnable() {
    if (auto* impl = implOf(*this)) impl->addJoint(*this);
}
void Joint::OnDisable() {
    if (auto* impl = implOf(*this)) impl->removeJoint(*this);
}
void Joint::OnDestroy() { OnDisable(); }

}  // namespace engine
