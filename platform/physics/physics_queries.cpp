// Ray and overlap queries: Bullet's broad phase picks the candidates, the exact shape tests of
// geometry.h decide, on each candidate's live transform and size.
#include <algorithm>
#include <cmath>

#include "platform/physics/impl.h"

namespace engine {
namespace physics_detail {

namespace {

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

void Impl::queryCandidates(const btVector3& from, const btVector3& to, bool ray, std::vector<ColliderRec*>& out) {
    std::vector<const btCollisionObject*> objs;
    if (ray) {
        Collect cb;
        cb.out = &objs;
        btVector3 d = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            cb.m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
            cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0;
        }
        cb.m_lambda_max = d.dot(to - from);
        broadphase.rayTest(from, to, cb);
    } else {
        CollectAabb cb;
        cb.out = &objs;
        broadphase.aabbTest(from, to, cb);
    }
    for (const btCollisionObject* o : objs) {
        if (o->getUserIndex() == kOwnCollider) {
            out.push_back(static_cast<ColliderRec*>(o->getUserPointer()));
        } else if (o->getUserIndex() == kBody) {
            for (ColliderRec* c : static_cast<BodyRec*>(o->getUserPointer())->solids)
                if (c->inBullet) out.push_back(c);
        }
    }
}

}  // namespace physics_detail

using physics_detail::ColliderRec;

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    if (!origin.isFinite() || !direction.isFinite() || std::isnan(maxDistance) || maxDistance < 0) return hits;
    Vector3 d = direction.normalized();
    if (d == Vector3::zero()) return hits;
    float len = maxDistance > kMaxRayLength ? kMaxRayLength : maxDistance;
    _impl->autoSync();
    std::vector<ColliderRec*> candidates;
    // The broad phase keeps boxes whose entry is strictly inside the ray: reach a little past.
    _impl->queryCandidates(physics_detail::bt(origin), physics_detail::bt(origin + d * (len + 0.01f)), true,
                           candidates);
    std::vector<std::pair<uint32_t, RaycastHit>> found;
    for (ColliderRec* r : candidates) {
        Object& o = r->c->object();
        if (!((layerMask >> (o.layer() & 31)) & 1u)) continue;
        physics_detail::Geom g = physics_detail::makeGeom(*r->c, physics_detail::worldPose(o));
        if (!g.usable()) continue;
        RaycastHit h;
        if (!physics_detail::geomRaycast(g, origin, d, len, h.distance, h.point, h.normal)) continue;
        h.collider = r->c;
        found.emplace_back(r->id, h);
    }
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
    Vector3 e{radius + 0.01f, radius + 0.01f, radius + 0.01f};
    _impl->queryCandidates(physics_detail::bt(centre - e), physics_detail::bt(centre + e), false, candidates);
    std::sort(candidates.begin(), candidates.end(), [](ColliderRec* a, ColliderRec* b) { return a->id < b->id; });
    for (ColliderRec* r : candidates) {
        Object& o = r->c->object();
        if (!((layerMask >> (o.layer() & 31)) & 1u)) continue;
        physics_detail::Geom g = physics_detail::makeGeom(*r->c, physics_detail::worldPose(o));
        if (g.usable() && physics_detail::geomOverlapsSphere(g, centre, radius)) out.push_back(r->c);
    }
    return out;
}

}  // namespace engine
