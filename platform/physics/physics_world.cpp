// The Physics system on Bullet: bookkeeping of bodies, colliders and joints, the fixed step,
// transform sync and write-back. Events are in physics_events.cpp, queries in physics_queries.cpp.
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

int depthOf(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

std::unique_ptr<btCollisionShape> makeShape(const Geom& g) {
    switch (g.kind) {
        case Collider::Shape::Box: return std::make_unique<btBoxShape>(bt(g.half));
        case Collider::Shape::Sphere: return std::make_unique<btSphereShape>(g.radius);
        case Collider::Shape::Capsule:
            if (g.halfSeg <= 1e-6f) return std::make_unique<btSphereShape>(g.radius);
            if (g.axis == 0) return std::make_unique<btCapsuleShapeX>(g.radius, 2 * g.halfSeg);
            if (g.axis == 2) return std::make_unique<btCapsuleShapeZ>(g.radius, 2 * g.halfSeg);
            return std::make_unique<btCapsuleShape>(g.radius, 2 * g.halfSeg);
    }
    return nullptr;
}

float smallestExtent(const Geom& g) {
    switch (g.kind) {
        case Collider::Shape::Box: return std::min(g.half.x, std::min(g.half.y, g.half.z));
        default: return g.radius;
    }
}

bool sameTransform(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-6f;
}

Vector3 centerOf(const Collider& c) {
    switch (c.shape()) {
        case Collider::Shape::Box: return static_cast<const BoxCollider&>(c).center();
        case Collider::Shape::Sphere: return static_cast<const SphereCollider&>(c).center();
        case Collider::Shape::Capsule: return static_cast<const CapsuleCollider&>(c).center();
    }
    return {};
}

// The shape's frame in its body's frame. On the body's own object it is exact: only the
// scaled centre, so that the common case never drifts into a compound.
btTransform localIn(const ColliderRec& c, const BodyRec& b, const Pose& bodyPose) {
    if (&c.c->object() == &b.rb->object())
        return btTransform(btQuaternion::getIdentity(), bt(Vector3::Scale(centerOf(*c.c), bodyPose.s)));
    return bt(bodyPose.p, bodyPose.q).inverse() * bt(c.geom.centre, c.geom.rot);
}

}  // namespace

Impl::Impl(Physics& o) : owner(o), world(o.world()) {
    filter = std::make_unique<Filter>();
    dyn.getPairCache()->setOverlapFilterCallback(filter.get());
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
        for (Rigidbody* rb : o->GetComponents<Rigidbody>())
            if (rb->_rec) {
                found = rb->_rec;
                break;
            }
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

// ---- Bullet objects ----

void Impl::pullFromBullet(ColliderRec& r) {
    if (r.own && r.inBullet) dyn.removeCollisionObject(r.own.get());
    if (r.inBullet && !r.own && r.body) r.body->dirty = anyDirty = true;
    r.inBullet = false;
}

void Impl::pullFromBullet(BodyRec& b) {
    if (b.bt && b.inBullet) dyn.removeRigidBody(b.bt.get());
    b.inBullet = false;
    for (ColliderRec* c : b.solids) c->inBullet = false;
}

bool Impl::refreshGeom(ColliderRec& r, const Pose& pose, bool logBad) {
    r.pose = pose;
    r.geom = makeGeom(*r.c, pose);
    if (r.geom.bad && logBad && !r.c->_loggedBad) {
        r.c->_loggedBad = true;
        Log::Error("Physics: collider " + std::string(r.c->typeName()) + " on '" + r.c->object().path() +
                   "' has a zero scale or a non-finite size or placement; it is left out");
    } else if (!r.geom.bad) {
        r.c->_loggedBad = false;
    }
    return r.geom.usable();
}

void Impl::rebuildCollider(ColliderRec& r) {
    r.dirty = false;
    bool wasTrigger = r.trigger;
    bool hadBody = r.inBullet;
    (void)hadBody;
    if (r.trigger != r.c->isTrigger()) {
        // A trigger becoming solid (or back) changes which list of its body it is on, and
        // its old pairs are forgotten without exit events.
        forgetPairsOf(r.id);
        if (BodyRec* b = r.body) {
            detachFromBody(r);
            r.body = b;
            if (r.c->isTrigger()) b->triggers.push_back(&r);
            else b->solids.push_back(&r);
            b->dirty = anyDirty = true;
        }
    }
    (void)wasTrigger;
    r.trigger = r.c->isTrigger();
    r.layer = r.c->object().layer();
    const bool usable = refreshGeom(r, worldPose(r.c->object()), true);
    if (!r.ownsObject()) {
        // A solid child of a body: the body takes it in when it is rebuilt.
        if (r.own) {
            if (r.inBullet) dyn.removeCollisionObject(r.own.get());
            r.own.reset();
            r.inBullet = false;
        }
        if (r.body) r.body->dirty = anyDirty = true;
        return;
    }
    if (r.own && r.inBullet) dyn.removeCollisionObject(r.own.get());
    r.inBullet = false;
    if (!usable) return;
    if (r.shape) graveyard.push_back(std::move(r.shape));
    r.shape = makeShape(r.geom);
    if (!r.own) r.own = std::make_unique<btCollisionObject>();
    btCollisionObject* o = r.own.get();
    o->setCollisionShape(r.shape.get());
    o->setUserIndex(kOwnCollider);
    o->setUserPointer(&r);
    int flags = 0;
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (r.body) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else flags |= btCollisionObject::CF_STATIC_OBJECT;
    o->setCollisionFlags(flags);
    o->setActivationState(DISABLE_DEACTIVATION);
    btTransform t = bt(r.geom.centre, r.geom.rot);
    o->setWorldTransform(t);
    o->setInterpolationWorldTransform(t);
    const LayerTable& layers = world.content().layers();
    uint32_t mask = 0;
    for (int l = 0; l < 32; ++l)
        if (layers.Collides(r.layer, l)) mask |= 1u << l;
    if (r.body && !r.body->rb->detectCollisions()) mask = 0;
    dyn.addCollisionObject(o, static_cast<int>(1u << r.layer), static_cast<int>(mask));
    r.inBullet = true;
    if (r.body) {
        // Its frame in the body's frame, for following the body after the step.
        r.local = localIn(r, *r.body, worldPose(r.body->rb->object()));
    }
}

void Impl::rebuildBody(BodyRec& b) {
    b.dirty = false;
    Rigidbody& rb = *b.rb;
    if (b.bt && b.inBullet) {
        // Keep the motion across a rebuild.
        if (!b.kinematic) {
            if (!rb._setVelocity) rb._velocity = fromBt(b.bt->getLinearVelocity());
            if (!rb._setAngular) rb._angularVelocity = fromBt(b.bt->getAngularVelocity());
            rb._setVelocity = rb._setAngular = true;
        }
        dyn.removeRigidBody(b.bt.get());
    }
    b.inBullet = false;
    b.pose = worldPose(rb.object());
    b.depth = depthOf(rb.object());
    const btTransform bodyT = bt(b.pose.p, b.pose.q);
    const LayerTable& layers = world.content().layers();

    // The shape: the one solid collider directly when it sits at the body's origin,
    // otherwise a compound of every usable solid collider.
    std::vector<ColliderRec*> usable;
    for (ColliderRec* c : b.solids) {
        if (c->c->isTrigger()) {
            // Turned into a trigger: rebuildCollider moves it to the triggers.
            c->dirty = true;
            c->childIndex = -1;
            continue;
        }
        c->dirty = false;
        c->layer = c->c->object().layer();
        c->trigger = false;
        c->childIndex = -1;
        c->inBullet = false;
        if (c->shape) graveyard.push_back(std::move(c->shape));
        if (!refreshGeom(*c, worldPose(c->c->object()), true)) continue;
        c->shape = makeShape(c->geom);
        c->local = localIn(*c, b, b.pose);
        usable.push_back(c);
    }
    btCollisionShape* shape = &b.emptyShape;
    b.compound.reset();
    if (usable.size() == 1 && usable[0]->local.getOrigin() == btVector3(0, 0, 0) &&
        usable[0]->local.getRotation() == btQuaternion::getIdentity()) {
        shape = usable[0]->shape.get();
        usable[0]->childIndex = 0;
        usable[0]->inBullet = true;
    } else if (!usable.empty()) {
        b.compound = std::make_unique<btCompoundShape>(usable.size() > 4);
        for (size_t i = 0; i < usable.size(); ++i) {
            b.compound->addChildShape(usable[i]->local, usable[i]->shape.get());
            usable[i]->childIndex = static_cast<int>(i);
            usable[i]->inBullet = true;
        }
        shape = b.compound.get();
    }
    // Put the usable colliders first, so childIndex is the position in solids.
    std::stable_partition(b.solids.begin(), b.solids.end(), [](ColliderRec* c) { return c->childIndex >= 0; });

    b.layerBits = 0;
    b.maskBits = 0;
    for (ColliderRec* c : usable) {
        b.layerBits |= 1u << c->layer;
        for (int l = 0; l < 32; ++l)
            if (layers.Collides(c->layer, l)) b.maskBits |= 1u << l;
    }
    if (usable.empty()) b.layerBits = 1u << rb.object().layer();
    if (!rb.detectCollisions()) b.maskBits = 0;

    b.kinematic = rb.isKinematic();
    float mass = std::isfinite(rb.mass()) ? std::max(rb.mass(), 1e-4f) : 1.0f;
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic && shape != &b.emptyShape) shape->calculateLocalInertia(mass, inertia);
    if (!b.kinematic && shape == &b.emptyShape) inertia = btVector3(mass, mass, mass) * 0.4f;
    if (!b.bt) {
        btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0 : mass, nullptr, shape, inertia);
        b.bt = std::make_unique<btRigidBody>(info);
        b.bt->setUserIndex(kBody);
        b.bt->setUserPointer(&b);
    } else {
        b.bt->setCollisionShape(shape);
        b.bt->setMassProps(b.kinematic ? 0 : mass, b.kinematic ? btVector3(0, 0, 0) : inertia);
    }
    btRigidBody& body = *b.bt;
    body.setWorldTransform(bodyT);
    body.setInterpolationWorldTransform(bodyT);
    body.setCenterOfMassTransform(bodyT);
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (usable.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    body.setActivationState(DISABLE_DEACTIVATION);
    body.setFlags(rb.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    float ld = 1.0f - std::exp(-std::max(0.0f, std::isfinite(rb.drag()) ? rb.drag() : 0.0f));
    float ad = 1.0f - std::exp(-std::max(0.0f, std::isfinite(rb.angularDrag()) ? rb.angularDrag() : 0.0f));
    body.setDamping(ld, ad);
    body.setLinearFactor(btVector3(rb._freezePos[0] ? 0 : 1, rb._freezePos[1] ? 0 : 1, rb._freezePos[2] ? 0 : 1));
    body.setAngularFactor(btVector3(rb._freezeRot[0] ? 0 : 1, rb._freezeRot[1] ? 0 : 1, rb._freezeRot[2] ? 0 : 1));
    if (rb.continuousCollision() && !usable.empty() && !b.kinematic) {
        float e = smallestExtent(usable[0]->geom);
        for (ColliderRec* c : usable) e = std::min(e, smallestExtent(c->geom));
        body.setCcdMotionThreshold(e * 0.5f);
        body.setCcdSweptSphereRadius(e * 0.8f);
    } else {
        body.setCcdMotionThreshold(0);
    }
    if (b.kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    dyn.addRigidBody(&body, static_cast<int>(b.layerBits), static_cast<int>(b.maskBits));
    // addRigidBody hands world gravity to every body; a body without it has none.
    if (!rb.useGravity()) body.setGravity(btVector3(0, 0, 0));
    b.inBullet = true;
    writeOrderDirty = true;

    // Its triggers follow it as objects of their own; their filters depend on the body.
    for (ColliderRec* t : b.triggers) t->dirty = true;
    anyDirty = true;
}

// ---- joints ----

void Impl::dropJointsOf(BodyRec& b) {
    for (auto& j : joints)
        if (j->a == &b || j->b == &b) {
            unbuildJoint(*j);
            j->dirty = true;
            anyDirty = true;
        }
}

void Impl::unbuildJoint(JointRec& j) {
    if (j.c) {
        dyn.removeConstraint(j.c.get());
        j.c.reset();
    }
    auto unlink = [&](BodyRec* b) {
        if (!b) return;
        auto it = std::find(b->joints.begin(), b->joints.end(), &j);
        if (it != b->joints.end()) b->joints.erase(it);
    };
    unlink(j.a);
    unlink(j.b);
    j.a = j.b = nullptr;
}

void Impl::buildJoint(JointRec& jr) {
    jr.dirty = false;
    unbuildJoint(jr);
    Joint& j = *jr.j;
    Rigidbody* ra = j.object().GetComponent<Rigidbody>();
    if (!ra || !ra->_rec) {
        if (!j._loggedNoBody) {
            j._loggedNoBody = true;
            Log::Warning("Physics: joint on '" + j.object().path() + "' has no active Rigidbody on its object");
        }
        return;
    }
    Rigidbody* rbB = j.connectedBody.get();
    if (rbB && !rbB->_rec) return;  // built when the other body joins
    BodyRec* a = ra->_rec;
    BodyRec* b = rbB ? rbB->_rec : nullptr;
    if (a == b) return;
    if (!a->inBullet || (b && !b->inBullet)) {
        jr.dirty = true;
        return;
    }
    const Pose pa = worldPose(ra->object());
    Vector3 pivotA = Vector3::Scale(j.anchor, pa.s);
    if (!pivotA.isFinite()) return;
    // The joint frame: x is the twist axis, y the swing axis.
    Vector3 x = j.axis.normalized(), y = j.swingAxis.normalized();
    if (x == Vector3::zero()) x = Vector3::right();
    Vector3 z = Vector3::Cross(x, y).normalized();
    if (z == Vector3::zero()) {
        y = std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::forward();
        z = Vector3::Cross(x, y).normalized();
    }
    y = Vector3::Cross(z, x);
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btTransform frameA(basis, bt(pivotA));
    const btTransform worldA = bt(pa.p, pa.q);
    btTransform worldFrame = worldA * frameA;
    btRigidBody* btA = a->bt.get();
    if (j.kind == JointKind::Ball) {
        if (b) {
            const Pose pb = worldPose(rbB->object());
            btVector3 pivotB = bt(pb.p, pb.q).inverse() * worldFrame.getOrigin();
            jr.c = std::make_unique<btPoint2PointConstraint>(*btA, *b->bt, bt(pivotA), pivotB);
        } else {
            jr.c = std::make_unique<btPoint2PointConstraint>(*btA, bt(pivotA));
        }
    } else {
        std::unique_ptr<btConeTwistConstraint> c;
        if (b) {
            const Pose pb = worldPose(rbB->object());
            btTransform frameB = bt(pb.p, pb.q).inverse() * worldFrame;
            c = std::make_unique<btConeTwistConstraint>(*btA, *b->bt, frameA, frameB);
        } else {
            c = std::make_unique<btConeTwistConstraint>(*btA, frameA);
        }
        auto rad = [](float deg) { return std::isfinite(deg) ? std::fabs(deg) * kDeg2Rad : 0.0f; };
        c->setLimit(rad(j.swingLimit2), rad(j.swingLimit1), rad(j.twistLimit));
        jr.c = std::move(c);
    }
    dyn.addConstraint(jr.c.get(), true);
    jr.a = a;
    jr.b = b;
    a->joints.push_back(&jr);
    if (b) b->joints.push_back(&jr);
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

void Impl::syncTransforms(bool beforeStep) {
    syncedFrame = world.time().frameCount;
    syncedStep = owner.stepCount();
    applyPending();
    for (auto& c : colliders)
        if (c->parentSeen != c->c->object().parent()) {
            resolveBody(*c);
            attachDirty = false;
        }
    applyPending();

    // Bodies: kinematic ones follow their transforms; dynamic ones moved by code teleport.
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
        }
        Pose now = worldPose(o);
        if (!now.p.isFinite() || !std::isfinite(now.q.w)) continue;
        if (!samePose(now, b.pose)) {
            btTransform t = bt(now.p, now.q);
            body.setWorldTransform(t);
            if (!b.kinematic) {
                body.setInterpolationWorldTransform(t);
                body.setCenterOfMassTransform(t);
            }
            dyn.updateSingleAabb(&body);
            if (!(now.s == b.pose.s)) b.dirty = anyDirty = true;  // scaled: shapes change
            b.pose = now;
        }
        if (!beforeStep) continue;
        b.stepVelocity = b.kinematic ? Vector3{} : fromBt(body.getLinearVelocity());
        if (b.kinematic) {
            rb._deltaV = rb._deltaW = rb._force = rb._torque = {};
            rb._setVelocity = rb._setAngular = false;
            continue;
        }
        if (rb._setVelocity || rb._deltaV != Vector3::zero()) {
            Vector3 v = (rb._setVelocity ? rb._velocity : fromBt(body.getLinearVelocity())) + rb._deltaV;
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
        Pose pose = (c.body && &c.body->rb->object() == &c.c->object()) ? c.body->pose : worldPose(c.c->object());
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
                c.own->setWorldTransform(t);
                dyn.updateSingleAabb(c.own.get());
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
    for (BodyRec* b : writeOrder) {
        const btTransform& t = b->bt->getWorldTransform();
        Vector3 p = fromBt(t.getOrigin());
        Quaternion q = fromBt(t.getRotation());
        if (!p.isFinite() || !std::isfinite(q.w)) continue;
        Object& o = b->rb->object();
        if (const Object* parent = o.parent()) {
            Pose pp = worldPose(*parent);
            Quaternion inv = pp.q.inverse();
            Vector3 l = inv * (p - pp.p);
            auto safe = [](float a, float s) { return s != 0 ? a / s : a; };
            o.setLocalPosition({safe(l.x, pp.s.x), safe(l.y, pp.s.y), safe(l.z, pp.s.z)});
            o.setLocalRotation(inv * q);
        } else {
            o.setLocalPosition(p);
            o.setLocalRotation(q);
        }
        b->pose = worldPose(o);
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

void Impl::step(float dt) {
    syncTransforms(true);
    dyn.stepSimulation(dt, 0, dt);
    writeBack();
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

void Physics::setGravity(Vector3 g) {
    if (!g.isFinite()) {
        Log::Error("Physics: gravity must be finite; it is kept");
        return;
    }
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
