// Small shapes of game space shared by the camera, the renderers and the physics queries: the
// axis-aligned box (Bounds, declared with the physics queries) and a ray, with box helpers.
#pragma once

#include "platform/math.h"
#include "platform/physics.h"

namespace engine {

// A half line; direction is unit length when made by the camera.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

inline Bounds BoundsFromMinMax(Vector3 lo, Vector3 hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }
// Grows the box to hold p.
inline void GrowBounds(Bounds& b, Vector3 p) { b = BoundsFromMinMax(Vector3::Min(b.min(), p), Vector3::Max(b.max(), p)); }
// Touching boxes intersect.
inline bool BoundsIntersect(const Bounds& a, const Bounds& b) {
    Vector3 a0 = a.min(), a1 = a.max(), b0 = b.min(), b1 = b.max();
    return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
}

}  // namespace engine
