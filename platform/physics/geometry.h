// Exact shape geometry of the colliders in world space: poses through the transform tree,
// bounds, closest points, ray and sphere tests. Queries use these instead of Bullet's
// margin-padded shapes, so hits on box faces are exact.
#pragma once

#include <optional>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics.h"

namespace engine::physics_detail {

// World placement of an object: position, rotation and lossy scale, exactly as
// Object::position()/rotation()/lossyScale() give them.
struct Pose {
    Vector3 p;
    Quaternion q;
    Vector3 s = Vector3::one();
};
Pose worldPose(const Object& o);

// The world placements of the objects met in one pass over the physics world (a sync or a
// write-back), each worked out once from its parent's instead of from the root at every call.
// An entry holds until that object or one above it moves: the owner clears the cache before a
// pass and after moving anything during one, and puts back (with Moved) an object it placed
// itself when nothing below it has been looked up since.
class PoseCache {
public:
    Pose of(const Object& o);
    void Moved(const Object& o);
    // Forgets every entry (the table's storage is kept for the next pass: no allocation a step).
    void Clear();

private:
    struct Entry {
        Matrix4 toWorld;
        Quaternion q;
        Vector3 s;
    };
    // An open-addressed table keyed by the object; a slot holds for the pass whose number it
    // carries, so clearing is a new pass number.
    struct Slot {
        const Object* key = nullptr;
        uint32_t pass = 0;
        bool valid = false;  // false: the object moved since it was worked out
        Entry entry;
    };
    const Entry& entry(const Object& o);
    Slot& slotOf(const Object& o);
    void grow();
    std::vector<Slot> _slots = std::vector<Slot>(64);
    size_t _used = 0;
    uint32_t _pass = 1;
};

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
// The shapes touch (within 1e-4), a's moved by shift. In physics_queries.cpp (Bullet's GJK).
bool geomTouches(const Geom& a, Vector3 shift, const Geom& b);
bool geomTouches(const Geom& a, Vector3 shift, const CapsuleShape& b);
std::optional<Vector3> geomPushOut(const Geom& a, const Geom& b);

}  // namespace engine::physics_detail
