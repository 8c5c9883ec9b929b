// Mesh and line renderers: their state and bounds (drawing lives in the render system).
#include <string>

#include "platform/log.h"
#include "platform/render.h"

namespace engine {

namespace {

// Rotation can make any corner the outermost, so all eight are transformed and enclosed. The
// result is axis-aligned and may be larger than the shape: a unit box turned 45 degrees about y
// gets bounds about 1.41 wide in x and z.
Bounds transformBounds(const Matrix4& m, const Bounds& local) {
    Vector3 lo = local.min(), hi = local.max();
    // Starts from a real corner so that the world origin is not pulled in. The bits of i pick the
    // rest: i = 5 takes hi.x, lo.y, hi.z.
    Bounds out(m.MultiplyPoint(lo), Vector3::zero());
    for (int i = 1; i < 8; ++i) {
        Vector3 c{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        GrowBounds(out, m.MultiplyPoint(c));
    }
    return out;
}

}  // namespace

Bounds MeshRenderer::localBounds(PrimitiveType p) {
    switch (p) {
        case PrimitiveType::Box:
        case PrimitiveType::Sphere:
            return Bounds(Vector3::zero(), {1, 1, 1});
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder:
            return Bounds(Vector3::zero(), {1, 2, 1});
        case PrimitiveType::Quad:
            return Bounds(Vector3::zero(), {1, 1, 0});
    }
    return {};
}

Bounds MeshRenderer::bounds() const { return transformBounds(object().localToWorld(), localBounds(primitive)); }

// While borrowing, i is ignored and materialIndex, raised to at least 0, picks the lender's
// material. A renderer that names itself counts as not borrowing, so i applies.
MaterialHandle MeshRenderer::drawMaterial(size_t i) {
    if (Renderer* from = materialFrom.get(); from && from != this) {
        if (auto* mr = dynamic_cast<MeshRenderer*>(from); mr && mr->materialFrom) {
            // one step only: a chain of borrowed materials would hide loops
            return mr->Renderer::drawMaterial(static_cast<size_t>(std::max(0, materialIndex)));
        }
        return from->drawMaterial(static_cast<size_t>(std::max(0, materialIndex)));
    }
    return Renderer::drawMaterial(i);
}

void LineRenderer::setPositionCount(int n) { _positions.resize(static_cast<size_t>(std::max(0, n))); }

void LineRenderer::SetPosition(int i, Vector3 p) {
    if (i < 0 || i >= positionCount()) {
        Log::Warning(object().path() + ": LineRenderer.SetPosition index " + std::to_string(i) + " outside 0.." +
                     std::to_string(positionCount() - 1));
        return;
    }
    _positions[static_cast<size_t>(i)] = p;
}

// Out of range gives zero without a log; for a line in local space worldPosition then returns the
// object's origin.
Vector3 LineRenderer::GetPosition(int i) const {
    if (i < 0 || i >= positionCount()) return Vector3::zero();
    return _positions[static_cast<size_t>(i)];
}

Vector3 LineRenderer::worldPosition(int i) const {
    Vector3 p = GetPosition(i);
    return useWorldSpace ? p : object().TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
    if (_positions.empty()) return Bounds(object().position(), Vector3::zero());
    Bounds b(worldPosition(0), Vector3::zero());
    for (int i = 1; i < positionCount(); ++i) GrowBounds(b, worldPosition(i));
    // Extents are half sizes, so half the wider end pads each side: widths 0.2 and 0.6 add 0.3.
    float w = std::max(startWidth, endWidth) * 0.5f;
    b.extents += Vector3{w, w, w};
    return b;
}

}  // namespace engine
