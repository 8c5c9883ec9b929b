// The Bullet side of Physics: one record per body, collider and joint, and the world.
// Only platform/physics/*.cpp include this (and through it Bullet).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <limits>
#include <memory>
#include <vector>

#include "platform/physics.h"
#include "platform/physics/geometry.h"

namespace engine::physics_detail {

// A settling body must have been slow this long (seconds of steps) before it is put to sleep,
// so a body at the top of its flight (slow for an instant) is never stopped in the air.
constexpr float kSettleSlowTime = 0.25f;
// How far beyond a changed object's box sleeping bodies are woken.
constexpr float kWakeMargin = 0.05f;

// What a Bullet collision object stands for (its user index).
enum ObjectKind : int { kOwnCollider = 1, kBody = 2 };

struct BodyRec;

struct ColliderRec {
    Collider* c = nullptr;
    uint32_t id = 0;
    BodyRec* body = nullptr;         // attached body, or nullptr: static
    const Object* parentSeen = nullptr;  // the object's parent when the body was resolved
    Geom geom;                       // world shape at the last sync
    Pose pose;                       // the collider object's world pose at the last sync
    int layer = 0;
    bool trigger = false;            // as built
    bool inBullet = false;           // part of a Bullet object now
    bool dirty = true;               // rebuild before the next use
    // A static or trigger collider has a Bullet object of its own; a solid collider of a
    // body is a child of the body's shape.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> own;
    btTransform local = btTransform::getIdentity();  // shape frame in the body's frame
    int childIndex = -1;
    bool ownsObject() const { return trigger || !body; }
};

struct JointRec;

struct BodyRec {
    Rigidbody* rb = nullptr;
    uint32_t id = 0;
    std::unique_ptr<btRigidBody> bt;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape emptyShape;
    std::vector<ColliderRec*> solids;  // in the body's shape, childIndex = position
    std::vector<ColliderRec*> triggers;
    std::vector<JointRec*> joints;
    // Bullet's body frame in the object's frame: the one shape's frame, else identity.
    btTransform offset = btTransform::getIdentity();
    bool inBullet = false;
    bool dirty = true;
    bool kinematic = false;  // as built
    bool parked = false;     // fell below the fall limit: out of the simulation where it lies
    int depth = 0;
    Pose pose;                  // the object's world pose at the last sync or write-back
    Vector3 stepEnd;            // the object's world position when the last step ended
    Vector3 wayStart;           // ... before the steps of the frame of that step
    int64_t stepFrame = -1;     // the frame of the last step it went through
    Vector3 stepVelocity;       // before the step, for contact events
    uint32_t layerBits = 0, maskBits = 0;
};

struct JointRec {
    Joint* j = nullptr;
    std::unique_ptr<btTypedConstraint> c;
    BodyRec* a = nullptr;
    BodyRec* b = nullptr;
    bool dirty = true;
};

struct PairState {
    uint64_t key;
    bool trigger;
    bool operator<(const PairState& o) const { return key < o.key; }
};

struct Impl {
    explicit Impl(Physics& owner);
    ~Impl();

    Physics& owner;
    World& world;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btOverlapFilterCallback> filter;  // outlives the world
    btDiscreteDynamicsWorld dyn{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<ColliderRec>> colliders;  // by id
    std::vector<std::unique_ptr<BodyRec>> bodies;         // by id
    std::vector<std::unique_ptr<JointRec>> joints;
    std::vector<BodyRec*> writeOrder;  // dynamic bodies, parents first
    bool writeOrderDirty = true;
    bool attachDirty = true;
    bool anyDirty = true;
    uint32_t nextId = 1;
    float fallLimit = -std::numeric_limits<float>::infinity();
    std::vector<PairState> pairs;  // touching pairs after the last step, by key
    PoseCache poses;               // during a sync or a write-back
    int64_t syncedFrame = -1, syncedStep = -1;
    std::vector<std::unique_ptr<btCollisionShape>> graveyard;  // shapes a body may still point at
    uint32_t matrixRows[32] = {};  // the layer matrix the filters were built with
    bool matrixSeen = false;
    void checkLayerMatrix();

    // Joining and leaving.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void addJoint(Joint& j);
    void removeJoint(Joint& j);

    // Before a step or a query.
    void applyPending();
    void syncTransforms(bool beforeStep);
    // Parks a dynamic body that fell below the fall limit, releases one back above it; true
    // while it stays parked.
    bool parkOrRelease(BodyRec& b, const Pose& now);
    void autoSync();
    void step(float dt);

    // Internals.
    void resolveAttachments();
    void resolveBody(ColliderRec& r);
    void detachFromBody(ColliderRec& r);
    void rebuildCollider(ColliderRec& r);
    void rebuildBody(BodyRec& b);
    void pullFromBullet(ColliderRec& r);
    void pullFromBullet(BodyRec& b);
    void dropJointsOf(BodyRec& b);
    void buildJoint(JointRec& j);
    void unbuildJoint(JointRec& j);
    void forgetPairsOf(uint32_t id);
    // Sleeping: a dynamic body that settled is left out of the step until something wakes it.
    // Anything that leaves, appears or moves by code wakes the sleeping bodies its box touches,
    // so a body always falls when what held it goes.
    void wake(BodyRec* b);
    void wakeAround(const btVector3& lo, const btVector3& hi);
    void wakeAround(const btCollisionObject& o);
    void wakeAll();
    bool refreshGeom(ColliderRec& r, const Pose& pose, bool logBad);
    void writeBack();
    // Puts the settling bodies that have come to rest to sleep (after the write-back).
    void settle(float dt);
    void dispatchEvents();
    ColliderRec* recAt(const btCollisionObject* o, int childIndex) const;
    void queryCandidates(const btVector3& from, const btVector3& to, bool ray, std::vector<ColliderRec*>& out);
};

// Shared by the physics files.
int depthOf(const Object& o);
bool sameTransform(const btTransform& a, const btTransform& b);  // within 1e-5 and 1e-6
// The shape's frame in its body's frame (exact for a collider on the body's own object).
btTransform localIn(const ColliderRec& c, const BodyRec& b, const Pose& bodyPose);

inline btVector3 bt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform bt(Vector3 p, Quaternion q) { return btTransform(bt(q), bt(p)); }

}  // namespace engine::physics_detail
