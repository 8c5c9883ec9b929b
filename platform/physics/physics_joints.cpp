// Joints: Bullet constraints built from the Joint components once both bodies are in Bullet,
// dropped (and rebuilt later) when either body leaves or is rebuilt.
#include <algorithm>
#include <cmath>

#include "platform/content.h"
#include "platform/log.h"
#include "platform/physics/impl.h"

namespace engine::physics_detail {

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
        // What the joint held moves on its own now.
        wake(j.a);
        wake(j.b);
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
    // Frames in each body's own (shape-centred) frame, from the objects' live placement.
    const btTransform worldFrame = bt(pa.p, pa.q) * btTransform(basis, bt(pivotA));
    const btTransform frameA = (bt(pa.p, pa.q) * a->offset).inverse() * worldFrame;
    btTransform frameB = worldFrame;
    if (b) {
        const Pose pb = worldPose(rbB->object());
        frameB = (bt(pb.p, pb.q) * b->offset).inverse() * worldFrame;
    }
    btRigidBody* btA = a->bt.get();
    if (j.kind == JointKind::Ball) {
        if (b) {
            jr.c = std::make_unique<btPoint2PointConstraint>(*btA, *b->bt, frameA.getOrigin(), frameB.getOrigin());
        } else {
            jr.c = std::make_unique<btPoint2PointConstraint>(*btA, frameA.getOrigin());
        }
    } else {
        std::unique_ptr<btConeTwistConstraint> c;
        if (b) {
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
    wake(a);
    wake(b);
    a->joints.push_back(&jr);
    if (b) b->joints.push_back(&jr);
}

}  // namespace engine::physics_detail
