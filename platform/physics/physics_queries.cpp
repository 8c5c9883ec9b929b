// Ray and overlap queries: Bullet's broad phase picks the candidates, the exact shape tests of
// geometry.h decide, on each candidate's live transform and size. Shape against shape is
// Bullet's GJK distance on the shapes' cores (a box without margin, the segment of a capsule,
// the centre of a sphere) less the round shapes' radii.
#include <algorithm>
#include <cmath>
#include <optional>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "platform/physics/impl.h"

namespace engine {
namespace physics_detail {

namespace {

// Gathers what the ray walk meets as plain Bullet objects; returning true lets the walk go on, so
// nothing is cut off at the first hit.
struct Collect final : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*>* out;
    bool process(const btBroadphaseProxy* p) override {
        out->push_back(static_cast<const btCollisionObject*>(p->m_clientObject));
        return true;
    }
};

struct CollectAabb final : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>* out;
    bool process(const btBroadphaseProxy* p) override {
        out->push_back(static_cast<const btCollisionObject*>(p->m_clientObject));
        return true;
    }
};

}  // namespace

// Appends to out without clearing it, in whatever order the broad phase yields, so callers sort
// what they return. With ray set, from and to are the ends of the ray; otherwise they are the
// lowest and highest corner of a box.
void Impl::queryCandidates(const btVector3& from, const btVector3& to, bool ray, std::vector<ColliderRec*>& out) {
    std::vector<const btCollisionObject*> objs;
    if (ray) {
        Collect cb;
        cb.out = &objs;
        // The length is divided by here, so from and to must differ.
        btVector3 d = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            cb.m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
            cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0;
        }
        // d has length 1, so this is the full length of the ray.
        cb.m_lambda_max = d.dot(to - from);
        broadphase.rayTest(from, to, cb);
    } else {
        CollectAabb cb;
        cb.out = &objs;
        broadphase.aabbTest(from, to, cb);
    }
    for (const btCollisionObject* o : objs) {
        // The user index tells which record type the user pointer holds, so it must be checked
        // before either cast.
        if (o->getUserIndex() == kOwnCollider) {
            out.push_back(static_cast<ColliderRec*>(o->getUserPointer()));
        } else if (o->getUserIndex() == kBody) {
            // The broad phase knows one box for the whole body, so all its built solids become
            // candidates, even those far from the query; the exact test drops them.
            for (ColliderRec* c : static_cast<BodyRec*>(o->getUserPointer())->solids)
                if (c->inBullet) out.push_back(c);
        }
    }
}

namespace {

// Shapes that meet within this count as touching.
constexpr float kTouchSlack = 1e-4f;

// A convex core of a shape with the radius it is thickened by.
struct Core {
    // Exactly one of these is filled by CoreOf or RoundCore. shape() falls through to capsuleZ, so
    // it must not be called on an empty Core, and the pointer it returns lives only as long as the
    // Core.
    std::optional<btBoxShape> box;
    std::optional<btSphereShape> point;
    std::optional<btCapsuleShape> capsuleY;
    std::optional<btCapsuleShapeX> capsuleX;
    std::optional<btCapsuleShapeZ> capsuleZ;
    btTransform at = btTransform::getIdentity();
    // Kept apart from the shape because the distance is measured between bare cores; the callers
    // take the radii off afterwards.
    float round = 0;
    const btConvexShape* shape() const {
        if (box) return &*box;
        if (point) return &*point;
        if (capsuleY) return &*capsuleY;
        if (capsuleX) return &*capsuleX;
        return &*capsuleZ;
    }
};

// The segment core of a round shape, with its radius: sphere (a point) or capsule.
void RoundCore(Core& core, int axis, float halfSeg, float radius) {
    core.round = radius;
    if (halfSeg <= 0) {
        // A capsule with no straight part is a sphere. The radius given to the shape doesn't enter
        // the core distance; core.round carries it.
        core.point.emplace(radius);
    } else if (axis == 0) {
        // Bullet's capsule height runs between the centres of the two caps, without the caps
        // themselves.
        core.capsuleX.emplace(radius, 2 * halfSeg);
    } else if (axis == 2) {
        core.capsuleZ.emplace(radius, 2 * halfSeg);
    } else {
        core.capsuleY.emplace(radius, 2 * halfSeg);
    }
}

void CoreOf(const Geom& g, Vector3 shift, Core& core) {
    core.at = bt(g.centre + shift, g.rot);
    if (g.kind == Collider::Shape::Box) {
        core.box.emplace(bt(g.half));
        // Bullet keeps a box's core smaller by its margin; a zero margin makes the core the full
        // box, so round can stay 0.
        core.box->setMargin(0);
        return;
    }
    // A sphere takes the same way with a half segment of 0.
    RoundCore(core, g.axis, g.kind == Collider::Shape::Capsule ? g.halfSeg : 0, g.radius);
}

void CoreOf(const CapsuleShape& c, Core& core) {
    const Vector3 mid = (c.a + c.b) * 0.5f;
    const Vector3 along = c.b - c.a;
    const float length = along.magnitude();
    // With a equal to b there is no direction to divide out; the rotation is then identity and
    // RoundCore makes a point. Otherwise up is turned onto the segment, which is why axis 1 is
    // passed below. From (0, 0, 0) to (0, 2, 0) gives the middle (0, 1, 0) and a half segment of
    // 1.
    const Quaternion q = length > 0 ? Quaternion::FromToRotation(Vector3::up(), along / length) : Quaternion::identity();
    core.at = bt(mid, q);
    RoundCore(core, 1, length * 0.5f, c.radius);
}

bool CoresTouch(const Core& a, const Core& b) {
    btGjkEpaSolver2::sResults r;
    // Not separated: the cores themselves overlap.
    if (!btGjkEpaSolver2::Distance(a.shape(), a.at, b.shape(), b.at, btVector3(1, 0, 0), r)) return true;
    // Two spheres of radius 0.5 with centres 1.00005 apart leave a gap of 0.00005 and touch; at
    // 1.001 they don't.
    return r.distance - a.round - b.round <= kTouchSlack;
}

// The move of a's core (with its round shell) that takes it clear of b's, when they overlap.
std::optional<Vector3> CoresPushOut(const Core& a, const Core& b) {
    btGjkEpaSolver2::sResults r;
    const float rounds = a.round + b.round;
    if (btGjkEpaSolver2::Distance(a.shape(), a.at, b.shape(), b.at, btVector3(1, 0, 0), r)) {
        // The cores are apart; only the round shells may overlap.
        const float overlap = rounds - r.distance;
        // Resting on it (within rounding) is no overlap.
        if (overlap <= kTouchSlack) return std::nullopt;
        // From b's nearest point to a's, so the result moves a. Spheres of radius 0.5 with a at x
        // = 0.8 and b at x = 0 overlap by 0.2, and a is moved by about 0.2001 along x.
        const btVector3 away = r.witnesses[0] - r.witnesses[1];
        if (away.length2() <= 0) return std::nullopt;
        return fromBt(away.normalized()) * (overlap + kTouchSlack);
    }
    // The cores themselves overlap: out along the way of least depth, past the shells too.
    if (!btGjkEpaSolver2::Penetration(a.shape(), a.at, b.shape(), b.at, btVector3(1, 0, 0), r, false))
        return std::nullopt;
    // The witnesses are subtracted the other way round than above: for overlapping cores this
    // difference is the move that parts them. A depth of 0.3 with radii adding up to 0.5 gives a
    // move of 0.8001.
    const btVector3 out = r.witnesses[1] - r.witnesses[0];
    const float depth = out.length();
    if (depth <= 0) return std::nullopt;
    return fromBt(out / depth) * (depth + rounds + kTouchSlack);
}

// A zero radius and equal ends are allowed; they make a bare segment or a point.
bool UsableCapsule(const CapsuleShape& c) {
    return c.a.isFinite() && c.b.isFinite() && std::isfinite(c.radius) && c.radius >= 0;
}

}  // namespace

// Only a is shifted, in world space; b is tested where it stands.
bool geomTouches(const Geom& a, Vector3 shift, const Geom& b) {
    Core ca, cb;
    CoreOf(a, shift, ca);
    CoreOf(b, {}, cb);
    return CoresTouch(ca, cb);
}

std::optional<Vector3> geomPushOut(const Geom& a, const Geom& b) {
    Core ca, cb;
    CoreOf(a, {}, ca);
    CoreOf(b, {}, cb);
    return CoresPushOut(ca, cb);
}

bool geomTouches(const Geom& a, Vector3 shift, const CapsuleShape& b) {
    Core ca, cb;
    CoreOf(a, shift, ca);
    CoreOf(b, cb);
    return CoresTouch(ca, cb);
}

}  // namespace physics_detail

using physics_detail::ColliderRec;

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    // NaN needs its own check because it compares false with 0. Infinity passes and is cut to
    // kMaxRayLength below.
    if (!origin.isFinite() || !direction.isFinite() || std::isnan(maxDistance) || maxDistance < 0) return hits;
    Vector3 d = direction.normalized();
    if (d == Vector3::zero()) return hits;
    float len = maxDistance > kMaxRayLength ? kMaxRayLength : maxDistance;
    // Must come before the candidates are asked for: it brings Bullet's boxes up to date with
    // moved, added and removed colliders.
    _impl->autoSync();
    std::vector<ColliderRec*> candidates;
    // The broad phase keeps boxes whose entry is strictly inside the ray: reach a little past.
    _impl->queryCandidates(physics_detail::bt(origin), physics_detail::bt(origin + d * (len + 0.01f)), true,
                           candidates);
    std::vector<std::pair<uint32_t, RaycastHit>> found;
    for (ColliderRec* r : candidates) {
        Object& o = r->c->object();
        // The mask with 31 keeps the shift in range, so a layer of 33 would test bit 1.
        if (!((layerMask >> (o.layer() & 31)) & 1u)) continue;
        physics_detail::Geom g = physics_detail::makeGeom(*r->c, physics_detail::worldPose(o));
        if (!g.usable()) continue;
        RaycastHit h;
        // Tested against len itself, so the extra reach given to the broad phase adds no hits.
        if (!physics_detail::geomRaycast(g, origin, d, len, h.distance, h.point, h.normal)) continue;
        h.collider = r->c;
        found.emplace_back(r->id, h);
    }
    // Nearest first; equal distances fall back to the collider's id, which keeps the order
    // independent of the broad phase.
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x.second.distance != y.second.distance ? x.second.distance < y.second.distance : x.first < y.first;
    });
    hits.reserve(found.size());
    for (auto& f : found) hits.push_back(f.second);
    return hits;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> all = RaycastAll(origin, direction, maxDistance, layerMask);
    if (all.empty()) return false;
    // The list is sorted, so the front is the nearest hit. On a miss, hit is left as the caller
    // had it.
    hit = all.front();
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask) {
    RaycastHit h;
    return Raycast(origin, direction, h, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 centre, float radius, uint32_t layerMask) {
    std::vector<Collider*> out;
    if (!centre.isFinite() || !std::isfinite(radius) || radius < 0) return out;
    _impl->autoSync();
    std::vector<ColliderRec*> candidates;
    // The small excess only widens the search box; the exact test below uses the real radius,
    // which may be 0.
    Vector3 e{radius + 0.01f, radius + 0.01f, radius + 0.01f};
    _impl->queryCandidates(physics_detail::bt(centre - e), physics_detail::bt(centre + e), false, candidates);
    // Ids follow the order of joining, and a collider that leaves and rejoins keeps its own, so
    // results come in a steady order.
    std::sort(candidates.begin(), candidates.end(), [](ColliderRec* a, ColliderRec* b) { return a->id < b->id; });
    for (ColliderRec* r : candidates) {
        Object& o = r->c->object();
        if (!((layerMask >> (o.layer() & 31)) & 1u)) continue;
        physics_detail::Geom g = physics_detail::makeGeom(*r->c, physics_detail::worldPose(o));
        if (g.usable() && physics_detail::geomOverlapsSphere(g, centre, radius)) out.push_back(r->c);
    }
    return out;
}

std::vector<Collider*> Physics::OverlapCapsule(const CapsuleShape& capsule, uint32_t layerMask) {
    std::vector<Collider*> out;
    if (!physics_detail::UsableCapsule(capsule)) return out;
    _impl->autoSync();
    std::vector<ColliderRec*> candidates;
    const Vector3 e{capsule.radius + 0.01f, capsule.radius + 0.01f, capsule.radius + 0.01f};
    // The ends may come in any order, so the box corners are taken per component before the radius
    // is added.
    _impl->queryCandidates(physics_detail::bt(Vector3::Min(capsule.a, capsule.b) - e),
                           physics_detail::bt(Vector3::Max(capsule.a, capsule.b) + e), false, candidates);
    std::sort(candidates.begin(), candidates.end(), [](ColliderRec* a, ColliderRec* b) { return a->id < b->id; });
    for (ColliderRec* r : candidates) {
        Object& o = r->c->object();
        if (!((layerMask >> (o.layer() & 31)) & 1u)) continue;
        physics_detail::Geom g = physics_detail::makeGeom(*r->c, physics_detail::worldPose(o));
        if (g.usable() && physics_detail::geomTouches(g, {}, capsule)) out.push_back(r->c);
    }
    return out;
}

// Works straight from the two objects' current poses, without autoSync, layer mask or broad phase,
// so a shift can be tried without moving anything.
bool Physics::Touches(const Collider& a, Vector3 shift, const Collider& b) {
    if (!shift.isFinite()) return false;
    physics_detail::Geom ga = physics_detail::makeGeom(a, physics_detail::worldPose(a.object()));
    physics_detail::Geom gb = physics_detail::makeGeom(b, physics_detail::worldPose(b.object()));
    return ga.usable() && gb.usable() && physics_detail::geomTouches(ga, shift, gb);
}

bool Physics::Touches(const Collider& a, Vector3 shift, const CapsuleShape& b) {
    if (!shift.isFinite() || !physics_detail::UsableCapsule(b)) return false;
    physics_detail::Geom ga = physics_detail::makeGeom(a, physics_detail::worldPose(a.object()));
    return ga.usable() && physics_detail::geomTouches(ga, shift, b);
}

// The move is for a, with b staying put. An empty result means either no overlap beyond the touch
// slack, an unusable shape, or no direction found.
std::optional<Vector3> Physics::PushOut(const Collider& a, const Collider& b) {
    physics_detail::Geom ga = physics_detail::makeGeom(a, physics_detail::worldPose(a.object()));
    physics_detail::Geom gb = physics_detail::makeGeom(b, physics_detail::worldPose(b.object()));
    if (!ga.usable() || !gb.usable()) return std::nullopt;
    return physics_detail::geomPushOut(ga, gb);
}

}  // namespace engine
