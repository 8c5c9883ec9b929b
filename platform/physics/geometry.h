// Exact shape geometry of the colliders in world space: poses through the transform tree,
// bounds, closest points, ray and sphere tests. Queries use these instead of Bullet's
// margin-padded shapes, so hits on box faces are exact.
#pragma once

#include "platform/physics.h"

namespace engine::physics_detail {

// World placement of an object: position, rotation and lossy scale, walked up the tree
// the same way Object::position()/rotation()/lossyScale() compose it.
struct Pose {
    Vector3 p;
    Quaternion q;
    Vector3 s = Vector3::one();
};
Pose worldPose(const Object& o);

// One collider's shape in world space.
struct Geom {
    Collider::Shape kind = Collider::Shape::Box;
    Vector3 centre;
    Quaternion rot;
    Vector3 half;       // box: half extents
    float radius = 0;   // sphere, capsule
    float halfSeg = 0;  // capsule: half the length of the inner segment
    int axis = 1;       // capsule: local axis
    bool bad = false;   // NaN, infinity or a zero scale on some axes: never handed to Bullet
    bool flat = false;  // bad only for a zero scale on some axes (everything else finite)
    bool empty = false; // a designer size of zero or a scale of zero on every axis: left out silently
    bool usable() const { return !bad && !empty; }
    Vector3 axisDir() const;  // capsule: the segment's world direction
    bool sameShape(const Geom& o) const {
        return kind == o.kind && half == o.half && radius == o.radius && halfSeg == o.halfSeg && axis == o.axis &&
               bad == o.bad && empty == o.empty;
    }
};
Geom makeGeom(const Collider& c, const Pose& objectPose);
Bounds geomBounds(const Geom& g);
Vector3 geomClosestPoint(const Geom& g, Vector3 p);
// Strictly inside the shape.
bool geomContains(const Geom& g, Vector3 p);
// Ray (unit direction) against the shape: the entry distance in [0, maxT], point and normal.
// A ray whose origin lies inside, or on the surface pointing out, misses.
bool geomRaycast(const Geom& g, Vector3 origin, Vector3 dir, float maxT, float& t, Vector3& point, Vector3& normal);
// The shape touches or lies inside the sphere.
bool geomOverlapsSphere(const Geom& g, Vector3 centre, float radius);

}  // namespace engine::physics_detail
