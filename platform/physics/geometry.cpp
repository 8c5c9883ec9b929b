/*
 * Turns a collider and a world pose into a plain world-space shape and answers geometric questions
 * about it: bounds, nearest point, containment, ray entry and sphere overlap. makeGeom comes first
 * and folds position, rotation and scale into the shape, so the queries need neither the collider
 * nor its object. It also flags shapes that are bad or empty, which callers must check, since the
 * queries do not. PoseCache supplies world poses for many objects in one pass by remembering the
 * transforms of their parents until it is cleared.
 */
#include "platform/physics/geometry.h"

#include <cmath>

namespace engine::physics_detail {

namespace {

bool finite(float f) { return std::isfinite(f); }
bool finiteQ(Quaternion q) { return finite(q.x) && finite(q.y) && finite(q.z) && finite(q.w); }
float maxAbs3(Vector3 v) { return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z))); }
float comp(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
Vector3 unitAxis(int i) { return i == 0 ? Vector3::right() : (i == 1 ? Vector3::up() : Vector3::forward()); }

// Closest point to p on the segment a-b.
Vector3 closestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    // t is the position along the segment, clamped to its ends: from x = 0 to 10, a point at x = 4
    // gives 40 / 100 = 0.4 and one at x = 14 is held at 1. A segment of no length, as in a capsule
    // no taller than its caps, returns a and avoids dividing by 0.
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    if (len2 <= 0) return a;
    float t = mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
    return a + ab * t;
}

// Ray against a sphere; origin outside (or on the surface pointing in).
bool raySphere(Vector3 c, float r, Vector3 o, Vector3 d, float maxT, float& t, Vector3& n) {
    // d must have length 1, because the quadratic leaves out its squared length. For radius 1, o 5
    // units in front of the centre and d towards it: b = -5, cc = 24, disc = 1, so the entry is at
    // 5 - 1 = 4. On a miss t and n stay untouched.
    Vector3 m = o - c;
    float b = Vector3::Dot(m, d);
    float cc = m.sqrMagnitude() - r * r;
    if (cc < 0) return false;           // inside
    if (cc > 0 && b > 0) return false;  // outside, pointing away
    float disc = b * b - cc;
    if (disc < 0) return false;
    if (cc == 0 && b >= 0) return false;  // on the surface, pointing out
    // From the surface pointing in, the root is 0, and rounding may put it just below; the clamp
    // keeps the distance from going negative.
    float tt = std::max(0.0f, -b - std::sqrt(disc));
    if (tt > maxT) return false;
    t = tt;
    n = (o + d * tt - c).normalized();
    return true;
}

}  // namespace

Pose worldPose(const Object& o) { return {o.position(), o.rotation(), o.lossyScale()}; }

void PoseCache::Clear() {
    _used = 0;
    // Raising the pass number makes the slots stale at once without touching them. Pass 0 is kept
    // for slots that belong to no pass, so after a wrap counting resumes at 1.
    if (++_pass == 0) {  // wrapped: no slot may look current
        for (Slot& s : _slots) s.pass = 0;
        _pass = 1;
    }
}

// The slot of o in this pass: its own, or the free one where it goes.
PoseCache::Slot& PoseCache::slotOf(const Object& o) {
    // The mask works only if the number of slots is a power of two. The probe ends at the object's
    // own slot or at one from another pass, so a table full of current slots would make it loop
    // forever; entry() prevents that by growing early.
    const size_t mask = _slots.size() - 1;
    size_t i = (reinterpret_cast<uintptr_t>(&o) >> 4) * 0x9E3779B97F4A7C15ull >> 32 & mask;
    while (_slots[i].pass == _pass && _slots[i].key != &o) i = (i + 1) & mask;
    return _slots[i];
}

void PoseCache::grow() {
    std::vector<Slot> old(_slots.size() * 2);
    old.swap(_slots);
    _used = 0;
    // Slots move because the mask has changed, so each must be placed again. Stale ones are
    // dropped, while invalidated ones of this pass are carried over and counted.
    for (const Slot& s : old)
        if (s.pass == _pass) {
            slotOf(*s.key) = s;
            ++_used;
        }
}

// The same products as Object::localToWorld(), rotation() and lossyScale(), one level at a time.
const PoseCache::Entry& PoseCache::entry(const Object& o) {
    {
        // This reference must not outlive the block: the recursion below may grow the table and
        // move the slots.
        const Slot& s = slotOf(o);
        if (s.pass == _pass && s.valid) return s.entry;
    }
    Entry e;
    const Matrix4 local = Matrix4::TRS(o.localPosition(), o.localRotation(), o.localScale());
    if (const Object* parent = o.parent()) {
        // The recursion runs up to the root or to the first ancestor already held, so objects
        // sharing parents pay for them once per pass. The reference is used up before the table
        // can grow again.
        const Entry& up = entry(*parent);
        e.toWorld = up.toWorld * local;
        e.q = up.q * o.localRotation();
        e.s = Vector3::Scale(up.s, o.localScale());
    } else {
        e.toWorld = local;
        e.q = o.localRotation();
        e.s = o.localScale();
    }
    // At most half full, so probes stay short (the parents' entries were added above).
    if ((_used + 1) * 2 > _slots.size()) grow();
    // Looked up again, since the parents' entries or the growth may have changed where it goes.
    // With 16 slots, the ninth entry triggers growth: (8 + 1) * 2 is above 16.
    Slot& s = slotOf(o);
    // A slot invalidated by Moved() still belongs to this pass and is already counted.
    if (s.pass != _pass) ++_used;
    s.key = &o;
    s.pass = _pass;
    s.valid = true;
    s.entry = e;
    // The reference holds only until the table next grows, so callers should copy what they need
    // before asking for another entry.
    return s.entry;
}

Pose PoseCache::of(const Object& o) {
    const Object* parent = o.parent();
    if (!parent) return {o.localPosition(), o.localRotation(), o.localScale()};
    // Only the parent chain is stored, not the object itself, which keeps leaf objects from
    // filling the table. The position goes through the parent's full matrix, so skew from rotated,
    // unevenly scaled ancestors is included.
    const Entry& up = entry(*parent);
    return {up.toWorld.MultiplyPoint(o.localPosition()), up.q * o.localRotation(), Vector3::Scale(up.s, o.localScale())};
}

void PoseCache::Moved(const Object& o) {
    Slot& s = slotOf(o);
    // The pass number stays, because a slot that looked free would break the probe chains running
    // through it.
    if (s.pass == _pass) s.valid = false;
}

Vector3 Geom::axisDir() const { return rot * unitAxis(axis); }

Geom makeGeom(const Collider& c, const Pose& pose) {
    Geom g;
    g.kind = c.shape();
    g.rot = pose.q;
    Vector3 s = pose.s;
    // Sizes take the magnitude of the scale and the centre offset takes its sign, so mirroring
    // moves a shape without giving it negative extents.
    Vector3 absS{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    Vector3 center;
    bool fieldsFinite = true;
    switch (g.kind) {
        case Collider::Shape::Box: {
            auto& b = static_cast<const BoxCollider&>(c);
            center = b.center();
            Vector3 size = b.size();
            fieldsFinite = size.isFinite();
            // Size (2, 4, 6) at scale (1, -2, 1) gives half extents (1, 4, 3).
            g.half = Vector3::Scale(Vector3{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}, absS) * 0.5f;
            g.empty = size.x == 0 || size.y == 0 || size.z == 0;
            break;
        }
        case Collider::Shape::Sphere: {
            auto& sp = static_cast<const SphereCollider&>(c);
            center = sp.center();
            fieldsFinite = finite(sp.radius());
            // A sphere stays a sphere under uneven scale by following the largest axis: radius 0.5
            // at scale (1, 3, 2) becomes 1.5.
            g.radius = std::fabs(sp.radius()) * maxAbs3(s);
            g.empty = sp.radius() == 0;
            break;
        }
        case Collider::Shape::Capsule: {
            auto& cp = static_cast<const CapsuleCollider&>(c);
            center = cp.center();
            g.axis = cp.direction() < 0 || cp.direction() > 2 ? 1 : cp.direction();
            fieldsFinite = finite(cp.radius()) && finite(cp.height());
            float rs = 0;
            // The radius follows the larger of the two scales across the capsule's axis; the scale
            // along it affects only the height.
            for (int i = 0; i < 3; ++i)
                if (i != g.axis) rs = std::max(rs, comp(absS, i));
            g.radius = std::fabs(cp.radius()) * rs;
            float h = std::fabs(cp.height()) * comp(absS, g.axis);
            // The height includes both caps. Height 2 with radius 0.5 leaves a half segment of
            // 0.5, while height 0.5 would give -0.25 and is held at 0, which makes the capsule a
            // sphere.
            g.halfSeg = std::max(0.0f, h * 0.5f - g.radius);
            g.empty = cp.radius() == 0;
            break;
        }
    }
    // An object scaled to nothing on every axis has been shrunk away on purpose (broken pieces
    // do it): like a designer size of 0 it has no shape, silently. A scale flattened on only
    // some axes is a fault in the data.
    const bool shrunkAway = s.x == 0 && s.y == 0 && s.z == 0;
    const bool finite = fieldsFinite && center.isFinite() && pose.p.isFinite() && finiteQ(pose.q) && s.isFinite();
    const bool flat = !shrunkAway && (s.x == 0 || s.y == 0 || s.z == 0);
    // flat tells a flattened scale apart from values that are not finite. Scale (1, 0, 1) is bad
    // and flat, (NaN, 0, 1) is bad only, and (0, 0, 0) with finite data is merely empty.
    g.bad = !finite || flat;
    g.flat = finite && flat;
    if (shrunkAway && !g.bad) g.empty = true;
    // Only the centre and rotation are reset. The half extents or radius may still hold NaN, so a
    // bad shape must not be passed to the queries.
    if (g.bad) {
        g.centre = {};
        g.rot = {};
        return g;
    }
    // A centre of (1, 0, 0) at scale (-2, 1, 1) lands 2 units to the other side of the object
    // before rotation.
    g.centre = pose.p + pose.q * Vector3::Scale(center, s);
    return g;
}

Bounds geomBounds(const Geom& g) {
    Bounds b;
    b.center = g.centre;
    switch (g.kind) {
        case Collider::Shape::Box: {
            // Extents of the rotated box: |R| times the half extents.
            Vector3 ax = g.rot * Vector3::right(), ay = g.rot * Vector3::up(), az = g.rot * Vector3::forward();
            if (g.rot == Quaternion::identity()) {
                b.extents = g.half;
            } else {
                // Half extents (1, 2, 3) turned 90 degrees about y give (3, 2, 1). The absolute
                // values make the contributions add up whatever the direction of the turn.
                b.extents = {std::fabs(ax.x) * g.half.x + std::fabs(ay.x) * g.half.y + std::fabs(az.x) * g.half.z,
                             std::fabs(ax.y) * g.half.x + std::fabs(ay.y) * g.half.y + std::fabs(az.y) * g.half.z,
                             std::fabs(ax.z) * g.half.x + std::fabs(ay.z) * g.half.y + std::fabs(az.z) * g.half.z};
            }
            break;
        }
        case Collider::Shape::Sphere: b.extents = {g.radius, g.radius, g.radius}; break;
        case Collider::Shape::Capsule: {
            // The box encloses the spheres at both ends: an upright capsule with half segment 0.5
            // and radius 0.5 gets extents (0.5, 1, 0.5).
            Vector3 a = g.axisDir() * g.halfSeg;
            b.extents = {std::fabs(a.x) + g.radius, std::fabs(a.y) + g.radius, std::fabs(a.z) + g.radius};
            break;
        }
    }
    return b;
}

Vector3 geomClosestPoint(const Geom& g, Vector3 p) {
    switch (g.kind) {
        case Collider::Shape::Box: {
            Vector3 l = g.rot.inverse() * (p - g.centre);
            Vector3 c{mathf::Clamp(l.x, -g.half.x, g.half.x), mathf::Clamp(l.y, -g.half.y, g.half.y),
                      mathf::Clamp(l.z, -g.half.z, g.half.z)};
            // Returning p itself, not the point rotated back, keeps inside points free of
            // rounding, so a caller can compare the result with p.
            if (c == l) return p;
            return g.centre + g.rot * c;
        }
        case Collider::Shape::Sphere: {
            Vector3 d = p - g.centre;
            // This also catches p at the centre, where there is no direction to normalize.
            if (d.sqrMagnitude() <= g.radius * g.radius) return p;
            return g.centre + d.normalized() * g.radius;
        }
        case Collider::Shape::Capsule: {
            Vector3 a = g.axisDir() * g.halfSeg;
            Vector3 s = closestOnSegment(g.centre - a, g.centre + a, p);
            Vector3 d = p - s;
            if (d.sqrMagnitude() <= g.radius * g.radius) return p;
            return s + d.normalized() * g.radius;
        }
    }
    return p;
}

bool geomContains(const Geom& g, Vector3 p) {
    switch (g.kind) {
        case Collider::Shape::Box: {
            Vector3 l = g.rot.inverse() * (p - g.centre);
            // Strict comparisons put the surface outside, so a box with a side of 0 contains
            // nothing.
            return std::fabs(l.x) < g.half.x && std::fabs(l.y) < g.half.y && std::fabs(l.z) < g.half.z;
        }
        case Collider::Shape::Sphere: return (p - g.centre).sqrMagnitude() < g.radius * g.radius;
        case Collider::Shape::Capsule: {
            Vector3 a = g.axisDir() * g.halfSeg;
            return (p - closestOnSegment(g.centre - a, g.centre + a, p)).sqrMagnitude() < g.radius * g.radius;
        }
    }
    return false;
}

// Reports where the ray enters from outside, with t from 0 to maxT. A ray starting inside misses,
// and on a miss the three outputs keep their old values. d must have length 1, as raySphere relies
// on it.
bool geomRaycast(const Geom& g, Vector3 o, Vector3 d, float maxT, float& t, Vector3& point, Vector3& normal) {
    switch (g.kind) {
        case Collider::Shape::Box: {
            // Slabs in the box's own frame.
            Quaternion inv = g.rot.inverse();
            Vector3 lo = inv * (o - g.centre);
            Vector3 ld = inv * d;
            float tNear = -std::numeric_limits<float>::infinity();
            float tFar = std::numeric_limits<float>::infinity();
            int nearAxis = -1;
            float nearSign = 0;
            for (int i = 0; i < 3; ++i) {
                float oi = comp(lo, i), di = comp(ld, i), h = comp(g.half, i);
                // A ray parallel to this pair of faces never crosses them, so it only has to start
                // between them; dividing by di could give infinity or NaN.
                if (std::fabs(di) < 1e-12f) {
                    if (oi < -h || oi > h) return false;
                    continue;
                }
                // With h = 1, oi = -5 and di = 1 the slab is entered at 4 and left at 6. The box
                // is hit where the last slab is entered, provided that none has been left before
                // then.
                float t1 = (-h - oi) / di, t2 = (h - oi) / di;
                float sign = -1;  // entering through the -h face
                if (t1 > t2) std::swap(t1, t2), sign = 1;
                if (t1 > tNear) tNear = t1, nearAxis = i, nearSign = sign;
                tFar = std::min(tFar, t2);
                if (tNear > tFar) return false;
            }
            // A negative tNear means the start is inside the box or past it. nearAxis stays -1
            // only if d has practically no length.
            if (nearAxis < 0 || tNear < 0 || tNear > maxT || tFar < 0) return false;
            t = tNear;
            // Place the point on the face itself, so the side it lies on is never in doubt.
            Vector3 lp = lo + ld * tNear;
            float face = nearSign * comp(g.half, nearAxis);
            if (nearAxis == 0) lp.x = face;
            else if (nearAxis == 1) lp.y = face;
            else lp.z = face;
            Vector3 ln = unitAxis(nearAxis) * nearSign;
            normal = g.rot * ln;
            point = g.centre + g.rot * lp;
            return true;
        }
        case Collider::Shape::Sphere:
            if (!raySphere(g.centre, g.radius, o, d, maxT, t, normal)) return false;
            point = o + d * t;
            return true;
        case Collider::Shape::Capsule: {
            Vector3 u = g.axisDir();
            Vector3 a = g.centre - u * g.halfSeg, b = g.centre + u * g.halfSeg;
            Vector3 onSeg = closestOnSegment(a, b, o);
            float dist2 = (o - onSeg).sqrMagnitude(), r2 = g.radius * g.radius;
            if (dist2 < r2) return false;
            bool found = false;
            float best = maxT;
            Vector3 bestN;
            // The side: the capsule is the union of a finite cylinder and two end spheres,
            // so the first entry is the nearest entry into any of the three.
            Vector3 m = o - a;
            // With the part along the axis removed, the side becomes a circle in the plane across
            // it. A ray parallel to the axis leaves qa near 0 and can enter only through the end
            // spheres.
            Vector3 dp = d - u * Vector3::Dot(d, u), mp = m - u * Vector3::Dot(m, u);
            float qa = dp.sqrMagnitude(), qb = Vector3::Dot(mp, dp), qc = mp.sqrMagnitude() - r2;
            if (qa > 1e-12f) {
                float disc = qb * qb - qa * qc;
                if (disc >= 0) {
                    float tt = (-qb - std::sqrt(disc)) / qa;
                    // Rounding can put a start on the side slightly below 0. A start beyond an end
                    // but within the radius gets 0 too, and is then turned away by the range test
                    // on s.
                    if (tt < 0 && qc <= 0) tt = 0;
                    float s = Vector3::Dot(m + d * tt, u);
                    if (tt >= 0 && tt <= best && s >= 0 && s <= 2 * g.halfSeg) {
                        best = tt;
                        found = true;
                        Vector3 hp = o + d * tt;
                        bestN = (hp - (a + u * s)).normalized();
                    }
                }
            }
            for (Vector3 c : {a, b}) {
                float tt;
                Vector3 n;
                // Passing best limits the search to what could be nearer. The strict comparison
                // lets the side keep its normal when it and a sphere are entered at the same
                // distance.
                if (raySphere(c, g.radius, o, d, best, tt, n) && (!found || tt < best)) {
                    best = tt;
                    bestN = n;
                    found = true;
                }
            }
            if (!found) return false;
            // On the surface pointing out: the entry is at 0 but the ray leaves at once.
            if (best == 0 && Vector3::Dot(bestN, d) >= 0) return false;
            t = best;
            normal = bestN;
            point = o + d * t;
            return true;
        }
    }
    return false;
}

bool geomOverlapsSphere(const Geom& g, Vector3 centre, float radius) {
    // A centre inside the shape comes back unchanged, giving distance 0 and an overlap. Touching
    // counts: a sphere of radius 2 whose centre is exactly 2 from the surface overlaps.
    Vector3 c = geomClosestPoint(g, centre);
    return (c - centre).sqrMagnitude() <= radius * radius;
}

}  // namespace engine::physics_detail
