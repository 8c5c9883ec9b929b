// Building the Bullet side of colliders and bodies: shapes, collision objects, rigid bodies,
// filters and mass properties, rebuilt whole whenever what they were built from changes.
#include <algorithm>
#include <cmath>

#include "platform/content.h"
#include "platform/log.h"
#include "platform/physics/impl.h"

namespace engine::physics_detail {

namespace {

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

Vector3 centerOf(const Collider& c) {
    switch (c.shape()) {
        case Collider::Shape::Box: return static_cast<const BoxCollider&>(c).center();
        case Collider::Shape::Sphere: return static_cast<const SphereCollider&>(c).center();
        case Collider::Shape::Capsule: return static_cast<const CapsuleCollider&>(c).center();
    }
    return {};
}

}  // namespace

int depthOf(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

bool sameTransform(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-6f;
}

// On the body's own object it is exact (only the scaled centre), so the common case never
// drifts into a rebuild.
btTransform localIn(const ColliderRec& c, const BodyRec& b, const Pose& bodyPose) {
    if (&c.c->object() == &b.rb->object())
        return btTransform(btQuaternion::getIdentity(), bt(Vector3::Scale(centerOf(*c.c), bodyPose.s)));
    return bt(bodyPose.p, bodyPose.q).inverse() * bt(c.geom.centre, c.geom.rot);
}

// ---- sleeping ----

void Impl::wake(BodyRec* b) {
    if (b && b->inBullet && !b->kinematic && !b->bt->isActive()) b->bt->activate(true);
}

void Impl::wakeAround(const btVector3& lo, const btVector3& hi) {
    const btVector3 pad(kWakeMargin, kWakeMargin, kWakeMargin);
    const btVector3 a = lo - pad, z = hi + pad;
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        if (!b.inBullet || b.kinematic || b.bt->isActive()) continue;
        btVector3 blo, bhi;
        b.bt->getAabb(blo, bhi);
        if (TestAabbAgainstAabb2(a, z, blo, bhi)) b.bt->activate(true);
    }
}

void Impl::wakeAround(const btCollisionObject& o) {
    if (const btBroadphaseProxy* p = o.getBroadphaseHandle()) wakeAround(p->m_aabbMin, p->m_aabbMax);
}

void Impl::wakeAll() {
    for (auto& b : bodies) wake(b.get());
}

// ---- Bullet objects ----

void Impl::pullFromBullet(ColliderRec& r) {
    if (r.own && r.inBullet) {
        wakeAround(*r.own);
        dyn.removeCollisionObject(r.own.get());
    }
    if (r.inBullet && !r.own && r.body) r.body->dirty = anyDirty = true;
    r.inBullet = false;
}

void Impl::pullFromBullet(BodyRec& b) {
    if (b.bt && b.inBullet) {
        wakeAround(*b.bt);
        dyn.removeRigidBody(b.bt.get());
    }
    b.inBullet = false;
    for (ColliderRec* c : b.solids) c->inBullet = false;
}

bool Impl::refreshGeom(ColliderRec& r, const Pose& pose, bool logBad) {
    r.pose = pose;
    r.geom = makeGeom(*r.c, pose);
    // A collider that had a shape and is flattened later is being animated (a gate folding flat
    // as it opens, unfolding as it closes): left out silently until it has depth again. Flat
    // from the start, or anything not finite, is a fault in the data.
    const bool animatedFlat = r.geom.flat && r.c->_hadShape;
    if (r.geom.usable()) r.c->_hadShape = true;
    if (r.geom.bad && logBad && !r.c->_loggedBad && !animatedFlat) {
        r.c->_loggedBad = true;
        Log::Warning("Physics: collider " + std::string(r.c->typeName()) + " on '" + r.c->object().path() +
                   "' has a zero scale or a non-finite size or placement; it is left out");
    } else if (!r.geom.bad) {
        r.c->_loggedBad = false;
    }
    return r.geom.usable();
}

void Impl::rebuildCollider(ColliderRec& r) {
    r.dirty = false;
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
    if (r.own && r.inBullet) {
        wakeAround(*r.own);
        dyn.removeCollisionObject(r.own.get());
    }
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
    // A static collider sleeps, so Bullet skips its pairs with sleeping bodies; a body's
    // trigger follows its body and stays awake (it must meet static colliders).
    o->forceActivationState(r.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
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
    wakeAround(*o);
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
        wakeAround(*b.bt);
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
    b.offset.setIdentity();
    if (usable.size() == 1) {
        // One shape: the body's frame moves to the shape's (centre of mass at its centre),
        // no compound needed.
        shape = usable[0]->shape.get();
        b.offset = usable[0]->local;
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
    const btTransform bodyFrame = bodyT * b.offset;
    body.setWorldTransform(bodyFrame);
    body.setInterpolationWorldTransform(bodyFrame);
    body.setCenterOfMassTransform(bodyFrame);
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (usable.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    // Kinematic bodies never sleep (they are moved by code and must keep meeting sleeping
    // bodies); a dynamic one starts awake and may sleep once it settles.
    if (b.kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
        body.setSleepingThresholds(rb._sleepLinear, rb._sleepAngular);
    }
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
    wakeAround(body);

    // Its triggers follow it as objects of their own; their filters depend on the body.
    for (ColliderRec* t : b.triggers) t->dirty = true;
    anyDirty = true;
}

}  // namespace engine::physics_detail
