// Physics: rigid bodies, colliders and joints as components, and the Physics system that
// steps them, raises contact and trigger events and answers ray and overlap queries.
//
// Rules callers rely on:
// - A collider belongs to the nearest Rigidbody at or above its object that is active and
//   enabled; a collider with no body is static. The collider object's world scale (lossy)
//   applies to its size; a body's own frame has no scale. A body with one usable solid
//   collider has its centre of mass at that collider's centre; with several, at its
//   object's origin.
// - Components join the world on OnEnable and leave it on OnDisable/OnDestroy (component
//   flag and object activation alike). With no Physics system attached they do nothing.
// - Each fixed step (Physics::FixedStep, once per fixed step of scaled time):
//     1. pending changes apply (kinematic switch, trigger flag, sizes, layers, joints);
//     2. kinematic bodies, static colliders and triggers take their transforms; a dynamic
//        body whose transform was moved by code since the last step is teleported there
//        (velocity kept); pending velocity changes, forces and torques apply;
//     3. Bullet steps once by the step length;
//     4. dynamic bodies write their world position and rotation back (parents first);
//     5. the step's events are sorted and dispatched.
//   Sleeping: a dynamic body that has settled (slow for Bullet's deactivation time, with
//   every body it touches or is joined to) sleeps: it is left out of the step, keeps its
//   pose and reads a zero velocity. It wakes on a contact from an awake body (a kinematic
//   mover included), on any force, torque, impulse, velocity change or MovePosition, when
//   code moves it, when it is rebuilt (mass, kinematic, sizes), when gravity changes or a
//   joint on it comes or goes, and whenever a collider or body near it (within its box)
//   appears, leaves, is moved by code or moves kinematically; so a body still always falls
//   when what held it goes. A settling body (SettleAfter) is also put to sleep once it
//   has been slow for a moment, however it spins. Kinematic bodies and the triggers of bodies never sleep; static
//   colliders do, so Bullet skips their pairs with sleeping bodies. A sleeping pair stays
//   touching (no exit event while both sleep). A body switched
//   between kinematic and dynamic is taken out of Bullet and put back (a dynamic one keeps
//   its velocity; kinematic to dynamic starts from rest). Continuous collision is on by
//   default for dynamic bodies (fast bones and bombs do not pass through walls).
// - Pairs and events (no events between colliders of one body, none between two colliders
//   that both have no body; the layer collision matrix applies to every pair):
//     * solid vs solid: OnCollisionEnter/OnCollisionExit when at least one of the two has a
//       body (kinematic or dynamic), so a kinematic body touching a static, a kinematic or a
//       dynamic collider raises them on both sides;
//     * one or both triggers: OnTriggerEnter/OnTriggerExit when at least one of the two has
//       a body (kinematic or dynamic), so a kinematic mover entering a static trigger, a
//       kinematic trigger meeting a kinematic body, and a dynamic body entering a static
//       trigger all raise them. Triggers never push anything.
//   A contact counts from 0.01 units of separation, a trigger only on real overlap.
//   A trigger whose size grows raises enter for what it reaches; one that shrinks away
//   raises exit.
// - Dispatch: events of a step are ordered by the pair (the collider that joined physics
//   first, then the other) and delivered to side A, then side B. Each side goes to every
//   component of the collider's object, then (when different) of its body's object, in
//   component order; disabled components get them too, so that a handler can wake them.
//   Before each receiving component is told, both colliders are checked: an event whose
//   collider (or object) was destroyed, disabled or deactivated since it was queued, by an
//   earlier handler of the same event included, reaches no component after that. Disabling or
//   destroying a collider sends no exit event; if it comes back while still touching, enter
//   is raised again. Changing a collider's trigger flag forgets its pairs the same way.
// - Collision (for the side that receives it): collider/rigidbody are the other's; contact
//   normals point from the other collider toward this one; relativeVelocity is the other
//   body's velocity minus this body's, both taken before the step.
// - Queries (Raycast, RaycastAll, OverlapSphere) apply pending changes first and take each
//   candidate's live transform and size, so a collider disabled, resized or put on another
//   layer is seen at once. Transforms of objects moved by code reach the broad phase at the
//   next step or at SyncTransforms() (queries call it once per frame and step by themselves).
//   Rays see triggers; objects that must not block rays go on the "IgnoreRaycast" layer,
//   which DefaultRaycastLayers leaves out. Hits are exact (analytic tests per shape), so a
//   point on a box face is on that face within float rounding. A ray that starts inside a
//   collider (or on its surface, pointing out) does not hit it; a ray starting on a surface
//   pointing in hits it at distance 0. A zero or non-finite direction hits nothing. An
//   unlimited ray is kMaxRayLength long. RaycastAll returns hits nearest first (ties in
//   join order); OverlapSphere returns colliders (triggers included) in join order.
// - Touches and OverlapCapsule test the exact live shapes (box corners sharp, capsules and spheres
//   round); shapes that meet within 1e-4 count as touching. positionBeforeLastSteps is where a
//   body's object stood before the fixed steps of the latest frame that had any (after the steps
//   of the frame before those, write-back included), so that a query made after those steps and
//   before the next frame's (an Update) sees, from it to the object's place now, the whole way
//   the body went through them.
// - Forces: Force and Acceleration act over the next fixed step; Impulse and VelocityChange
//   change the velocity at once (read back through velocity()). Kinematic bodies ignore
//   forces. AddExplosionForce: linear fall-off from strength at the centre to 0 at radius
//   (radius 0: no fall-off), pushes along the line from the centre (lowered by the upwards
//   modifier) to the body's centre of mass; at zero distance the push is straight up, so it
//   is always finite.
// - Degenerate input (a scale of zero on some axes, NaN or infinite transforms or sizes) never
//   reaches Bullet: it is logged once per collider and the collider is left out until it is
//   sound. A designer size of 0 (a sphere of radius 0) and an object shrunk to a scale of 0 on
//   every axis (a piece shrinking away) leave the collider out silently.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <memory>
#include <vector>

#include "platform/content.h"
#include "platform/scene.h"

namespace engine {

class Rigidbody;
class Physics;
namespace physics_detail {
struct BodyRec;
struct ColliderRec;
struct JointRec;
struct Impl;
}  // namespace physics_detail

// A world-space axis-aligned box.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size
    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(Vector3 p) const;
    // The point of the box nearest to p (p itself when inside).
    Vector3 ClosestPoint(Vector3 p) const;
};

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // from the other collider toward the receiving one
    float separation = 0;
};

// What a contact event tells the receiving side. Pointers are valid during the call only.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
    Collider* thisCollider = nullptr;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;
    Object* gameObject() const;  // the other collider's object
};

// A capsule placed in the world for queries: the segment a-b thickened by radius (a = b gives a
// sphere).
struct CapsuleShape {
    Vector3 a, b;
    float radius = 0;
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;  // valid until the next change of the scene
    Rigidbody* rigidbody() const;
};

class Rigidbody final : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    void Fields(FieldVisitor& v) override;

    float mass() const { return _mass; }
    void setMass(float m);
    bool isKinematic() const { return _isKinematic; }
    void setIsKinematic(bool on);
    bool useGravity() const { return _useGravity; }
    void setUseGravity(bool on);
    float drag() const { return _drag; }
    void setDrag(float d);
    float angularDrag() const { return _angularDrag; }
    void setAngularDrag(float d);
    bool detectCollisions() const { return _detectCollisions; }
    void setDetectCollisions(bool on);
    // Continuous collision detection (on by default: fast bones and bombs must not tunnel).
    bool continuousCollision() const { return _continuous; }
    void setContinuousCollision(bool on);
    // Axis freezes, world axes.
    bool freezePosition(int axis) const { return _freezePos[clampAxis(axis)]; }
    bool freezeRotation(int axis) const { return _freezeRot[clampAxis(axis)]; }
    void setFreezePosition(int axis, bool on);
    void setFreezeRotation(int axis, bool on);
    void setFreezeRotation(bool on);  // all three

    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // radians per second
    void setAngularVelocity(Vector3 w);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddExplosionForce(float strength, Vector3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    // Kinematic: moves there in the next step (contacts on the way); dynamic: teleports.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);
    // Centre of mass in world space.
    Vector3 worldCenterOfMass() const;
    bool inPhysics() const { return _rec != nullptr; }
    // Settled and left out of the step until something wakes it (see the sleeping rules).
    bool isSleeping() const;
    // Where the object stood before the fixed steps of the latest frame that had any; its
    // position now until it has been through a step.
    Vector3 positionBeforeLastSteps() const;
    // Below both speeds (units and radians per second) for Bullet's deactivation time, with
    // everything it touches, a dynamic body sleeps. Bullet's own 0.8 and 1 unless set; a limb
    // that is small and light may spin faster at rest than a crate.
    float sleepLinearThreshold() const { return _sleepLinear; }
    float sleepAngularThreshold() const { return _sleepAngular; }
    void setSleepThresholds(float linear, float angular);
    // Settling, for bodies that must come to rest however they spin (the dead, whose joints
    // fight their limits for ever): once `seconds` of steps have passed from this call, the
    // body is put to sleep at the end of every step that finds it awake and slower than
    // restSpeed (units per second) for the last quarter second, whatever it spins. It still
    // wakes by every rule above; while an awake body touches it, Bullet keeps it in the step, so
    // a kicked, blown or struck body still reacts. A negative time stops settling.
    void SettleAfter(float seconds, float restSpeed = 1.0f);
    bool settles() const { return _settles; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics;
    friend struct physics_detail::Impl;
    void changed();
    static int clampAxis(int a) { return a < 0 ? 0 : (a > 2 ? 2 : a); }
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _detectCollisions = true;
    bool _continuous = true;
    bool _freezePos[3] = {false, false, false};
    bool _freezeRot[3] = {false, false, false};
    float _sleepLinear = 0.8f, _sleepAngular = 1.0f;
    bool _settles = false;
    float _settleLeft = 0, _restSpeed = 1.0f, _slowFor = 0;
    // Values applied at the next step (or read back before it).
    Vector3 _velocity, _angularVelocity;
    bool _setVelocity = false, _setAngular = false;
    Vector3 _deltaV, _deltaW, _force, _torque;
    bool _hasMove = false, _hasMoveRot = false;
    Vector3 _movePos;
    Quaternion _moveRot;
    physics_detail::BodyRec* _rec = nullptr;
};

// Base of the shapes. `enabled` is the component flag; isTrigger makes it a volume that
// raises trigger events and pushes nothing.
class Collider : public Component {
public:
    void Fields(FieldVisitor& v) override;
    bool isTrigger() const { return _isTrigger; }
    void setIsTrigger(bool on);
    // The shape's exact world box, from the live transform (also while disabled).
    Bounds bounds() const;
    // The point of the shape nearest to p (p itself when inside).
    Vector3 ClosestPoint(Vector3 p) const;
    // The body this collider moves with: the nearest Rigidbody at or above that is in physics
    // (read live, so it already reflects bodies added or removed since the last step).
    Rigidbody* attachedRigidbody() const;
    bool inPhysics() const { return _rec != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    enum class Shape { Box, Sphere, Capsule };
    virtual Shape shape() const = 0;

protected:
    void changed();  // a size or centre changed

private:
    friend class Physics;
    friend struct physics_detail::Impl;
    bool _isTrigger = false;
    bool _loggedBad = false;
    bool _hadShape = false;   // had a usable shape when it joined physics or at a later sync
    uint32_t _joinOrder = 0;  // assigned when it first joins physics; orders events
    physics_detail::ColliderRec* _rec = nullptr;
};

class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    void Fields(FieldVisitor& v) override;
    Shape shape() const override { return Shape::Box; }
    Vector3 center() const { return _center; }
    void setCenter(Vector3 c);
    Vector3 size() const { return _size; }
    void setSize(Vector3 s);

private:
    Vector3 _center;
    Vector3 _size = Vector3::one();
};

class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    void Fields(FieldVisitor& v) override;
    Shape shape() const override { return Shape::Sphere; }
    Vector3 center() const { return _center; }
    void setCenter(Vector3 c);
    float radius() const { return _radius; }
    void setRadius(float r);  // any time; a growing trigger raises enter for what it reaches

private:
    Vector3 _center;
    float _radius = 0.5f;
};

class CapsuleCollider final : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
public:
    void Fields(FieldVisitor& v) override;
    Shape shape() const override { return Shape::Capsule; }
    Vector3 center() const { return _center; }
    void setCenter(Vector3 c);
    float radius() const { return _radius; }
    void setRadius(float r);
    float height() const { return _height; }  // end to end, caps included
    void setHeight(float h);
    int direction() const { return _direction; }  // 0 x, 1 y, 2 z (local axes)
    void setDirection(int axis);

private:
    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

enum class JointKind { Ball, ConeTwist };

// Joins the Rigidbody on this object to connectedBody (or to the world when none) at anchor
// (local to this object). ConeTwist: twist about `axis`, swing limits about `swingAxis` and
// the axis normal to both, in degrees. Bodies joined this way do not collide with each other.
// The joint is built, from the fields and the bodies' placement at that moment, at the first
// step or query after both bodies are in physics; it goes at once when the component is
// disabled or destroyed (the bodies then move on their own).
class Joint final : public Component {
    ENGINE_COMPONENT(Joint)
public:
    void Fields(FieldVisitor& v) override;
    JointKind kind = JointKind::ConeTwist;
    Ref<Rigidbody> connectedBody;
    Vector3 anchor;
    Vector3 axis = Vector3::right();
    Vector3 swingAxis = Vector3::up();
    float swingLimit1 = 45.0f;
    float swingLimit2 = 45.0f;
    float twistLimit = 30.0f;
    bool built() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics;
    friend struct physics_detail::Impl;
    bool _loggedNoBody = false;
    physics_detail::JointRec* _rec = nullptr;
};

// The physics world of one engine World. Attach with world.AddSystem<Physics>(world); it
// takes in the bodies and colliders that are already active.
class Physics final : public System {
public:
    static constexpr uint32_t AllLayers = 0xffffffffu;
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << LayerTable::kIgnoreRaycast);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr float kMaxRayLength = 100000.0f;

    explicit Physics(World& world);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    Vector3 gravity() const;
    void setGravity(Vector3 g);
    // A dynamic body whose object falls below this height leaves the simulation where it is: it
    // stops, meets nothing and takes no pushes (a body jointed to it hangs from it), and comes
    // back only when code moves it above the limit again or rebuilds it. Bodies that fell out of
    // the scene cost nothing then. Off (minus infinity) until set; checked before each step.
    float fallLimit() const;
    void setFallLimit(float y);

    // Nearest hit along the ray within maxDistance on the layers of layerMask.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                 uint32_t layerMask = DefaultRaycastLayers);
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                 uint32_t layerMask = DefaultRaycastLayers);
    // Every hit, nearest first.
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                       uint32_t layerMask = DefaultRaycastLayers);
    // Colliders touching or inside the sphere, in join order.
    std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, uint32_t layerMask = AllLayers);
    // Colliders touching or inside the capsule, in join order.
    std::vector<Collider*> OverlapCapsule(const CapsuleShape& capsule, uint32_t layerMask = AllLayers);
    // The live shapes touch, a's moved by shift (false when either has no usable shape).
    bool Touches(const Collider& a, Vector3 shift, const Collider& b);
    bool Touches(const Collider& a, Vector3 shift, const CapsuleShape& b);
    // The shortest move of a's live shape that takes it clear of b's (a hair past touching);
    // none when they do not overlap by more than the touching slack (a shape resting on another
    // is not in it) or either has no usable shape.
    std::optional<Vector3> PushOut(const Collider& a, const Collider& b);
    // Hands the transforms of every object moved by code to the broad phase now.
    void SyncTransforms();

    void FixedStep(float dt) override;
    int64_t stepCount() const { return _steps; }
    World& world() const { return _world; }
    // For the physics components' own files.
    physics_detail::Impl& impl() { return *_impl; }

private:
    friend class Rigidbody;
    friend class Collider;
    friend class Joint;
    World& _world;
    int64_t _steps = 0;
    std::unique_ptr<physics_detail::Impl> _impl;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::JointKind, "Ball", "ConeTwist");
