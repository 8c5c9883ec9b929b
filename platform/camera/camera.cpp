// The rendering camera's maths: screen, viewport, world and camera space, and the view test.
#include <cmath>

#include "platform/camera.h"
#include "platform/screen.h"

namespace engine {

// Converts points between the world, the camera, the viewport and the screen, and tests boxes
// against the view. World points pass through camera space to the 0..1 viewport and are then
// scaled to pixels; the way back runs the same steps in reverse. Orthographic views scale by
// orthographicSize, perspective ones by depth times the tangent of half the field of view. Nothing
// is cached, so each call reads the object's present placement and the current screen size.
Camera* Camera::main(World& world) {
    Camera* first = nullptr;
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->object().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const { return Screen::Of(world()).width; }
int Camera::pixelHeight() const { return Screen::Of(world()).height; }
float Camera::aspect() const { return Screen::Of(world()).aspect(); }

// Undoes position first, then rotation. The object's scale plays no part, so z stays a distance in
// world units.
Vector3 Camera::WorldToCameraPoint(Vector3 p) const {
    return object().rotation().inverse() * (p - object().position());
}

// Maps the view's half extents to 0..1 with the centre at 0.5. Orthographic, size 5 and aspect 2:
// the half width is 10, so c.x = 5 gives 5 / 10 * 0.5 + 0.5 = 0.75.
Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    Vector3 c = WorldToCameraPoint(p);
    float a = aspect();
    if (orthographic) {
        float h = orthographicSize != 0 ? orthographicSize : 1e-6f;
        return {c.x / (h * a) * 0.5f + 0.5f, c.y / h * 0.5f + 0.5f, c.z};
    }
    float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // Keeps a point level with the camera from dividing by zero. The returned z is the unchanged
    // depth; when it is negative the point lies behind and its x and y are mirrored, so look at z
    // before using them.
    float z = std::fabs(c.z) > 1e-6f ? c.z : 1e-6f;
    return {c.x / (z * t * a) * 0.5f + 0.5f, c.y / (z * t) * 0.5f + 0.5f, c.z};
}

// The inverse of WorldToViewportPoint, with v.z as the depth. Perspective, 90 degrees, aspect 2,
// depth 10: v.x = 0.75 gives 0.25 * 2 * 10 * 1 * 2 = 10 to the right. At depth 0 every perspective
// point falls on the camera itself.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float a = aspect();
    Vector3 c;
    if (orthographic) {
        c = {(v.x - 0.5f) * 2 * orthographicSize * a, (v.y - 0.5f) * 2 * orthographicSize, v.z};
    } else {
        float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
        c = {(v.x - 0.5f) * 2 * v.z * t * a, (v.y - 0.5f) * 2 * v.z * t, v.z};
    }
    return object().position() + object().rotation() * c;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vector3 Camera::WorldToScreenPoint(Vector3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

Ray Camera::ScreenPointToRay(Vector2 s) const {
    Vector3 nearPoint = ScreenToWorldPoint({s.x, s.y, nearClipPlane});
    if (orthographic) return {nearPoint, object().forward().normalized()};
    // A second point one unit deeper gives the direction. Going from the camera's position to
    // nearPoint instead would fail for a near plane of 0, where the two coincide.
    Vector3 farPoint = ScreenToWorldPoint({s.x, s.y, nearClipPlane + 1});
    return {nearPoint, (farPoint - nearPoint).normalized()};
}

bool Camera::IsVisible(const Bounds& box) const {
    // Corners in camera space, then each side of the view volume: a box wholly beyond one side
    // is hidden; anything else counts as visible (partly visible included).
    Vector3 lo = box.min(), hi = box.max();
    // Each bit of i picks the low or high end of one axis: i = 5 takes hi.x, lo.y and hi.z.
    Vector3 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = WorldToCameraPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    float a = aspect();
    float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // In perspective the half width turns negative behind the camera. That is intended: each side
    // is one flat plane through the camera, so the comparison holds for corners on both sides of
    // it.
    auto halfW = [&](float z) { return orthographic ? orthographicSize * a : z * t * a; };
    auto halfH = [&](float z) { return orthographic ? orthographicSize : z * t; };
    // All eight corners must be beyond the same side. A box near a corner of the view can pass
    // every test while lying just outside, so the answer errs toward visible.
    auto allOutside = [&](auto outside) {
        for (auto& p : c)
            if (!outside(p)) return false;
        return true;
    };
    if (allOutside([&](Vector3 p) { return p.z < nearClipPlane; })) return false;
    if (allOutside([&](Vector3 p) { return p.z > farClipPlane; })) return false;
    if (allOutside([&](Vector3 p) { return p.x > halfW(p.z); })) return false;
    if (allOutside([&](Vector3 p) { return p.x < -halfW(p.z); })) return false;
    if (allOutside([&](Vector3 p) { return p.y > halfH(p.z); })) return false;
    if (allOutside([&](Vector3 p) { return p.y < -halfH(p.z); })) return false;
    return true;
}

Matrix4 Camera::projectionMatrix() const {
    Matrix4 m;
    float a = aspect();
    float n = nearClipPlane, f = farClipPlane;
    // A far plane at or before the near one would divide by zero or reverse the depth below.
    if (f - n < 1e-4f) f = n + 1e-4f;
    // The branches write only their non-zero cells, so the rest must be cleared first.
    for (float& v : m.m) v = 0;
    if (orthographic) {
        float h = orthographicSize != 0 ? orthographicSize : 1e-6f;
        m.m[0] = 1 / (h * a);
        m.m[5] = 1 / h;
        // With the offset in cell 14, z = n gives (2n - f - n) / (f - n) = -1 and z = f gives 1.
        m.m[10] = 2 / (f - n);
        m.m[14] = -(f + n) / (f - n);
        m.m[15] = 1;
    } else {
        float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
        m.m[0] = 1 / (t * a);
        m.m[5] = 1 / t;
        m.m[10] = (f + n) / (f - n);
        // Copies camera z into w, so the later divide by w shrinks things with distance. At z = n
        // the depth row gives -n, and -n / n = -1; at z = f it gives f, and f / f = 1.
        m.m[11] = 1;
        m.m[14] = -2 * f * n / (f - n);
    }
    return m;
}

}  // namespace engine
