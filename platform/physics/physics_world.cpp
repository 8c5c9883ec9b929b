// The Physics system on Bullet: joining and leaving, attachment, the fixed step, transform
// sync and write-back. Building Bullet objects is in physics_build.cpp, joints in
// physics_joints.cpp, events in physics_events.cpp, queries in physics_queries.cpp.
#include <algorithm>
#include <cmath>

#include "platform/content.h"
#include "platform/log.h"
#include "platform/physics/impl.h"

namespace engine {
namespace physics_detail {

namespace {

BodyRec* bodyOf(const btCollisionObject* o) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kBody) return static_cast<BodyRec*>(o->getUserPointer());
    if (o->getUserIndex() == kOwnCollider) return static_cast<ColliderRec*>(o->getUserPointer())->body;
    return nullptr;
}

// Layer matrix and group bits do the first cut (Bullet's own test); then no pair between two
// colliders without a body and none inside one body.
struct Filter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        BodyRec* b0 = bodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        BodyRec* b1 = bodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!b0 && !b1) return false;
        if (b0 && b0 == b1) return false;
        return true;
    }
};

bool samePose(const Pose& a, const Pose& b) { return a.p == b.p && a.q == b.q && a.s == b.s; }

}  // namespace

Impl::Impl(Physics& o) : owner(o), world(o.world()) {
    filter = std::make_unique<Filter>();
    dyn.getPairCache()->setOverlapFilterCallback(filter.get());
    // Boxes of sleeping and static objects only change when code moves them, and every such
    // move updates its box at once.
    dyn.setForceUpdateAllAabbs(false);
    dyn.setGravity(btVector3(0, -9.81f, 0));
}

Impl::~Impl() {
    for (auto& j : joints) {
        unbuildJoint(*j);
        j->j->_rec = nullptr;
    }
    for (auto& c : colliders) {
        pullFromBullet(*c);
        c->c->_rec = nullptr;
    }
    for (auto& b : bodies) {
        pullFromBullet(*b);
        b->rb->_rec = nullptr;
    }
}

// ---- joining and leaving ----

void Impl::addCollider(Collider& c) {
    if (c._rec) return;
    auto r = std::make_unique<ColliderRec>();
    r->c = &c;
    // Whether it joins with a shape tells a collider flattened later by an animation (silent)
    // from one that is flat in the data (reported).
    if (!c._hadShape && makeGeom(c, worldPose(c.object())).usable()) c._hadShape = true;
    if (c._joinOrder == 0) c._joinOrder = nextId++;
    r->id = c._joinOrder;
    c._rec = r.get();
    resolveBody(*r);
    auto it = std::lower_bound(colliders.begin(), colliders.end(), r->id,
                               [](const std::unique_ptr<ColliderRec>& x, uint32_t id) { return x->id < id; });
    colliders.insert(it, std::move(r));
    anyDirty = true;
}

void Impl::removeCollider(Collider& c) {
    ColliderRec* r = c._rec;
    if (!r) return;
    pullFromBullet(*r);
    detachFromBody(*r);
    forgetPairsOf(r->id);
    c._rec = nullptr;
    // A body may still hold the shape as a child until it is rebuilt.
    if (r->shape) graveyard.push_back(std::move(r->shape));
    colliders.erase(std::find_if(colliders.begin(), colliders.end(), [&](auto& x) { return x.get() == r; }));
}

void Impl::addBody(Rigidbody& rb) {
    if (rb._rec) return;
    auto b = std::make_unique<BodyRec>();
    b->rb = &rb;
    b->id = nextId++;
    rb._rec = b.get();
    bodies.push_back(std::move(b));
    attachDirty = anyDirty = writeOrderDirty = true;
    // Joints waiting for this body are built at the next use.
    for (auto& j : joints)
        if (!j->c) j->dirty = true;
}

void Impl::removeBody(Rigidbody& rb) {
    BodyRec* b = rb._rec;
    if (!b) return;
    dropJointsOf(*b);
    pullFromBullet(*b);
    // Its colliders go to the next body up (or become static) at the next use.
    for (ColliderRec* c : b->solids) c->body = nullptr, c->dirty = true, c->childIndex = -1;
    for (ColliderRec* c : b->triggers) {
        pullFromBullet(*c);
        c->body = nullptr;
        c->dirty = true;
    }
    for (auto& c : colliders)
        if (c->body == b) c->body = nullptr;
    rb._rec = nullptr;
    bodies.erase(std::find_if(bodies.begin(), bodies.end(), [&](auto& x) { return x.get() == b; }));
    attachDirty = anyDirty = writeOrderDirty = true;
}

void Impl::addJoint(Joint& j) {
    if (j._rec) return;
    auto r = std::make_unique<JointRec>();
    r->j = &j;
    j._rec = r.get();
    joints.push_back(std::move(r));
    anyDirty = true;
}

void Impl::removeJoint(Joint& j) {
    JointRec* r = j._rec;
    if (!r) return;
    unbuildJoint(*r);
    j._rec = nullptr;
    joints.erase(std::find_if(joints.begin(), joints.end(), [&](auto& x) { return x.get() == r; }));
}

// ---- attachment ----

void Impl::resolveBody(ColliderRec& r) {
    BodyRec* found = nullptr;
    for (const Object* o = &r.c->object(); o && !found; o = o->parent())
        o->ForEachComponent<Rigidbody>([&](Rigidbody* rb) {
            if (!found && rb->_rec) found = rb->_rec;
        });
    r.parentSeen = r.c->object().parent();
    if (found == r.body) return;
    detachFromBody(r);
    r.body = found;
    r.dirty = true;
    if (found) {
        if (r.c->isTrigger()) found->triggers.push_back(&r);
        else found->solids.push_back(&r);
        found->dirty = true;
    }
    anyDirty = true;
}

void Impl::detachFromBody(ColliderRec& r) {
    BodyRec* b = r.body;
    if (!b) return;
    auto drop = [&](std::vector<ColliderRec*>& v) {
        auto it = std::find(v.begin(), v.end(), &r);
        if (it == v.end()) return false;
        v.erase(it);
        return true;
    };
    if (drop(b->solids)) {
        // Its shape was a child of the body's: the body is rebuilt without it.
        r.inBullet = false;
        r.childIndex = -1;
        b->dirty = true;
        anyDirty = true;
    }
    if (drop(b->triggers)) pullFromBullet(r);
    r.body = nullptr;
    r.dirty = true;
}

void Impl::resolveAttachments() {
    attachDirty = false;
    for (auto& c : colliders) resolveBody(*c);
}

// ---- before a step or a query ----

void Impl::applyPending() {
    if (!anyDirty && !attachDirty) return;
    if (attachDirty) resolveAttachments();
    anyDirty = false;
    // Two rounds: a body rebuild marks its triggers; a trigger change may mark its body.
    for (int round = 0; round < 3; ++round) {
        for (auto& b : bodies)
            if (b->dirty) {
                dropJointsOf(*b);
                rebuildBody(*b);
            }
        for (auto& c : colliders)
            if (c->dirty) rebuildCollider(*c);
        if (!anyDirty) break;
        anyDirty = false;
    }
    for (auto& j : joints)
        if (j->dirty) buildJoint(*j);
    anyDirty = false;
    graveyard.clear();
}

void Impl::checkLayerMatrix() {
    const LayerTable& layers = world.content().layers();
    uint32_t rows[32];
    for (int a = 0; a < 32; ++a) rows[a] = layers.CollisionRow(a);
    if (matrixSeen && std::equal(rows, rows + 32, matrixRows)) return;
    const bool first = !matrixSeen;
    matrixSeen = true;
    std::copy(rows, rows + 32, matrixRows);
    if (first) return;
    // Changed at run time: every filter is rebuilt.
    for (auto& c : colliders) c->dirty = true;
    for (auto& b : bodies) b->dirty = true;
    anyDirty = true;
}

bool Impl::parkOrRelease(BodyRec& b, const Pose& now) {
    btRigidBody& body = *b.bt;
    // A rebuilt body starts active again; the check below parks it anew if it is still low.
    if (b.parked && body.getActivationState() != DISABLE_SIMULATION) b.parked = false;
    const bool below = now.p.y < fallLimit;
    if (below && !b.parked) {
        b.parked = true;
        body.forceActivationState(DISABLE_SIMULATION);
    } else if (!below && b.parked) {
        b.parked = false;
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    return b.parked;
}

void Impl::syncTransforms(bool beforeStep) {
    syncedFrame = world.time().frameCount;
    syncedStep = owner.stepCount();
    checkLayerMatrix();
    applyPending();
    for (auto& c : colliders)
        if (c->parentSeen != c->c->object().parent()) resolveBody(*c);
    applyPending();

    // Bodies: kinematic ones follow their transforms; dynamic ones moved by code teleport.
    poses.Clear();
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        if (!b.inBullet) continue;
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.bt;
        Object& o = rb.object();
        if (beforeStep && (rb._hasMove || rb._hasMoveRot)) {
            if (rb._hasMove && rb._movePos.isFinite()) o.setPosition(rb._movePos);
            if (rb._hasMoveRot) o.setRotation(rb._moveRot);
            rb._hasMove = rb._hasMoveRot = false;
            poses.Clear();  // what lies below it moved too
        }
        Pose now = poses.of(o);
        if (!now.p.isFinite() || !std::isfinite(now.q.w)) continue;
        if (beforeStep) {
            // Re-parented bodies keep the write-back order parents first.
            int depth = depthOf(o);
            if (depth != b.depth) b.depth = depth, writeOrderDirty = true;
        }
        if (!samePose(now, b.pose)) {
            // Moved by code: what it leaves and what it reaches wake (kinematic movers too, so
            // a body resting on a platform falls when the platform jumps away). A body with no
            // solid shape (an animated bone whose collider is off) touches nothing.
            const bool touches = !(body.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
            if (touches) wakeAround(body);
            btTransform t = bt(now.p, now.q) * b.offset;
            body.setWorldTransform(t);
            if (!b.kinematic) {
                body.setInterpolationWorldTransform(t);
                body.setCenterOfMassTransform(t);
            }
            dyn.updateSingleAabb(&body);
            if (touches) wakeAround(body);
            if (!b.kinematic) body.activate(true);
            if (!(now.s == b.pose.s)) b.dirty = anyDirty = true;  // scaled: shapes change
            b.pose = now;
        }
        if (!beforeStep) continue;
        if (!b.kinematic && parkOrRelease(b, now)) {
            // Out of the simulation: pushes are dropped, and whatever the solver handed it
            // through a joint to a body still above is taken back each step.
            rb._deltaV = rb._deltaW = rb._force = rb._torque = {};
            rb._setVelocity = rb._setAngular = false;
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.clearForces();
            b.stepVelocity = {};
            continue;
        }
        b.stepVelocity = b.kinematic ? Vector3{} : fromBt(body.getLinearVelocity());
        if (b.kinematic) {
            rb._deltaV = rb._deltaW = rb._force = rb._torque = {};
            rb._setVelocity = rb._setAngular = false;
            continue;
        }
        if (rb._setVelocity || rb._setAngular || rb._deltaV != Vector3::zero() || rb._deltaW != Vector3::zero() ||
            rb._force != Vector3::zero() || rb._torque != Vector3::zero())
            body.activate(true);  // every push wakes the body
        if (rb._setVelocity || rb._deltaV != Vector3::zero()) {
            Vector3 v = (rb._setVelocity ? rb._velocity : fromBt(body.getLinearVelocity())) + rb._deltaV;
            // A frozen axis stays frozen: Bullet's own velocity setter ignores the body's
            // linear factor, so an impulse would otherwise push a body out of its plane.
            if (rb._freezePos[0]) v.x = 0;
            if (rb._freezePos[1]) v.y = 0;
            if (rb._freezePos[2]) v.z = 0;
            if (v.isFinite()) body.setLinearVelocity(bt(v));
        }
        if (rb._setAngular || rb._deltaW != Vector3::zero()) {
            Vector3 w = (rb._setAngular ? rb._angularVelocity : fromBt(body.getAngularVelocity())) + rb._deltaW;
            if (w.isFinite()) body.setAngularVelocity(bt(w));
        }
        if (rb._force != Vector3::zero() && rb._force.isFinite()) body.applyCentralForce(bt(rb._force));
        if (rb._torque != Vector3::zero() && rb._torque.isFinite()) body.applyTorque(bt(rb._torque));
        rb._setVelocity = rb._setAngular = false;
        rb._deltaV = rb._deltaW = rb._force = rb._torque = {};
        b.stepVelocity = fromBt(body.getLinearVelocity());
    }
    applyPending();

    // Colliders: static and trigger objects take their transforms; sizes, scales and
    // layers that changed rebuild what they belong to.
    for (auto& cp : colliders) {
        ColliderRec& c = *cp;
        if (c.layer != c.c->object().layer()) {
            c.dirty = true;
            if (c.body && !c.ownsObject()) c.body->dirty = true;
            anyDirty = true;
            continue;
        }
        Pose pose = (c.body && &c.body->rb->object() == &c.c->object()) ? c.body->pose : poses.of(c.c->object());
        Geom before = c.geom;
        bool wasUsable = before.usable();
        bool usable = refreshGeom(c, pose, true);
        if (!c.geom.sameShape(before) || wasUsable != usable) {
            c.dirty = true;
            if (c.body && !c.ownsObject()) c.body->dirty = true;
            anyDirty = true;
            continue;
        }
        if (!usable) continue;
        if (c.ownsObject()) {
            if (!c.own || !c.inBullet) continue;
            btTransform t = bt(c.geom.centre, c.geom.rot);
            if (!sameTransform(t, c.own->getWorldTransform()) || !(t.getOrigin() == c.own->getWorldTransform().getOrigin())) {
                wakeAround(*c.own);
                c.own->setWorldTransform(t);
                dyn.updateSingleAabb(c.own.get());
                wakeAround(*c.own);
            }
        } else if (c.body && c.inBullet) {
            // A child collider moved against its body (an animated part): rebuild the shape.
            if (!sameTransform(localIn(c, *c.body, c.body->pose), c.local)) c.body->dirty = anyDirty = true;
        }
    }
    applyPending();
}

void Impl::autoSync() {
    if (syncedFrame != world.time().frameCount || syncedStep != owner.stepCount()) syncTransforms(false);
    else applyPending();
}

void Impl::writeBack() {
    if (writeOrderDirty) {
        writeOrderDirty = false;
        writeOrder.clear();
        for (auto& b : bodies)
            if (b->inBullet && !b->kinematic) writeOrder.push_back(b.get());
        std::stable_sort(writeOrder.begin(), writeOrder.end(),
                         [](BodyRec* x, BodyRec* y) { return x->depth < y->depth; });
    }
    // Parents are written first, so a pose looked up below a written body is already its new one.
    poses.Clear();
    for (BodyRec* b : writeOrder) {
        // A sleeping body has not moved; its object keeps the pose it was written.
        if (!b->bt->isActive()) continue;
        const btTransform t = b->bt->getWorldTransform() * b->offset.inverse();
        Vector3 p = fromBt(t.getOrigin());
        Quaternion q = fromBt(t.getRotation());
        if (!p.isFinite() || !std::isfinite(q.w)) continue;
        Object& o = b->rb->object();
        if (const Object* parent = o.parent()) {
            Pose pp = poses.of(*parent);
            Quaternion inv = pp.q.inverse();
            Vector3 l = inv * (p - pp.p);
            auto safe = [](float a, float s) { return s != 0 ? a / s : a; };
            o.setLocalPosition({safe(l.x, pp.s.x), safe(l.y, pp.s.y), safe(l.z, pp.s.z)});
            o.setLocalRotation(inv * q);
        } else {
            o.setLocalPosition(p);
            o.setLocalRotation(q);
        }
        poses.Moved(o);
        b->pose = poses.of(o);
        // Colliders of the body follow it at once, for queries before the next step.
        btTransform bodyT = bt(b->pose.p, b->pose.q);
        for (ColliderRec* c : b->solids)
            if (c->inBullet) {
                btTransform w = bodyT * c->local;
                c->geom.centre = fromBt(w.getOrigin());
                c->geom.rot = fromBt(w.getRotation());
            }
        for (ColliderRec* c : b->triggers)
            if (c->inBullet && c->own) {
                btTransform w = bodyT * c->local;
                c->own->setWorldTransform(w);
                c->geom.centre = fromBt(w.getOrigin());
                c->geom.rot = fromBt(w.getRotation());
                dyn.updateSingleAabb(c->own.get());
            }
    }
}

void Impl::settle(float dt) {
    for (BodyRec* b : writeOrder) {
        Rigidbody& rb = *b->rb;
        if (!rb._settles) continue;
        if (rb._settleLeft > 0) rb._settleLeft -= dt;
        btRigidBody& body = *b->bt;
        // Asleep or parked: it stays still, so its slow streak goes on.
        if (!body.isActive()) continue;
        const float r = rb._restSpeed;
        rb._slowFor = body.getLinearVelocity().length2() < r * r ? rb._slowFor + dt : 0.0f;
        if (rb._settleLeft > 0 || rb._slowFor < kSettleSlowTime) continue;
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.clearForces();
        body.setActivationState(ISLAND_SLEEPING);
    }
}

void Impl::step(float dt) {
    syncTransforms(true);
    dyn.stepSimulation(dt, 0, dt);
    writeBack();
    settle(dt);
    // The way of this frame's steps starts where the last frame with steps left the body.
    const int64_t frame = world.time().frameCount;
    for (auto& b : bodies) {
        if (!b->inBullet) continue;
        if (b->stepFrame != frame) b->wayStart = b->stepFrame < 0 ? b->pose.p : b->stepEnd;
        b->stepEnd = b->pose.p;
        b->stepFrame = frame;
    }
    dispatchEvents();
}

}  // namespace physics_detail

// ---- the system ----

Physics::Physics(World& world) : _world(world), _impl(std::make_unique<physics_detail::Impl>(*this)) {
    // Take in what is already active, in scene order.
    for (Rigidbody* rb : world.FindObjectsOfType<Rigidbody>())
        if (rb->isActiveAndEnabled()) _impl->addBody(*rb);
    for (Collider* c : world.FindObjectsOfType<Collider>())
        if (c->isActiveAndEnabled()) _impl->addCollider(*c);
    for (Joint* j : world.FindObjectsOfType<Joint>())
        if (j->isActiveAndEnabled()) _impl->addJoint(*j);
}

Physics::~Physics() = default;

Vector3 Physics::gravity() const { return physics_detail::fromBt(_impl->dyn.getGravity()); }

float Physics::fallLimit() const { return _impl->fallLimit; }

void Physics::setFallLimit(float y) {
    if (std::isnan(y)) {
        Log::Error("Physics: the fall limit must be a number; it is kept");
        return;
    }
    _impl->fallLimit = y;
}

void Physics::setGravity(Vector3 g) {
    if (!g.isFinite()) {
        Log::Error("Physics: gravity must be finite; it is kept");
        return;
    }
    // Bullet hands the new gravity to awake bodies only: wake them all first.
    _impl->wakeAll();
    _impl->dyn.setGravity(physics_detail::bt(g));
    for (auto& b : _impl->bodies)
        if (b->inBullet && !b->rb->useGravity()) b->bt->setGravity(btVector3(0, 0, 0));
}

void Physics::SyncTransforms() { _impl->syncTransforms(false); }

void Physics::FixedStep(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    ++_steps;
    _impl->step(dt);
}

}  // namespace engine
