#include "platform/render/mesh_data.h"

#include <cmath>

namespace engine {

namespace {

void addVertex(MeshData& m, Vector3 p, Vector3 n, float u, float v, Vector3 smooth) {
    m.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}, {smooth.x, smooth.y, smooth.z}});
}

Vector3 pos(const MeshVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
Vector3 nrm(const MeshVertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }

// Game space is left-handed (z away from the viewer), so a triangle that looks counter-clockwise
// from outside has its cross product against the outward normal. Fixing winding from the normals
// keeps the builders below free of that detail.
void fixWinding(MeshData& m) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        Vector3 cr = Vector3::Cross(pos(b) - pos(a), pos(c) - pos(a));
        Vector3 n = nrm(a) + nrm(b) + nrm(c);
        if (Vector3::Dot(cr, n) > 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

void buildBox(MeshData& m) {
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        Vector3 a = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        Vector3 b = Vector3::Cross(n, a);
        uint32_t base = static_cast<uint32_t>(m.vertices.size());
        for (int k = 0; k < 4; ++k) {
            float su = (k == 1 || k == 2) ? 0.5f : -0.5f;
            float sv = (k >= 2) ? 0.5f : -0.5f;
            Vector3 p = n * 0.5f + b * su + a * sv;
            addVertex(m, p, n, su + 0.5f, sv + 0.5f, p.normalized());
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
    }
}

// Rings from bottom to top of a surface of revolution around y; profile gives (radius, y, ny).
template <class Profile>
void buildRevolution(MeshData& m, int rings, int segments, Profile profile) {
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        float rad, y, ny;
        profile(r, rad, y, ny);
        float nr = std::sqrt(std::max(0.0f, 1 - ny * ny));
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vector3 dir{std::cos(a), 0, std::sin(a)};
            Vector3 p{dir.x * rad, y, dir.z * rad};
            Vector3 n{dir.x * nr, ny, dir.z * nr};
            addVertex(m, p, n, static_cast<float>(s) / segments, static_cast<float>(r) / rings, n);
        }
    }
    uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t i0 = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            for (uint32_t i : {i0, i2, i1, i1, i2, i3}) m.indices.push_back(i);
        }
}

void buildCap(MeshData& m, float y, float ny, int segments) {
    uint32_t centre = static_cast<uint32_t>(m.vertices.size());
    Vector3 n{0, ny, 0};
    addVertex(m, {0, y, 0}, n, 0.5f, 0.5f, n);
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        Vector3 p{std::cos(a) * 0.5f, y, std::sin(a) * 0.5f};
        addVertex(m, p, n, p.x + 0.5f, p.z + 0.5f, Vector3{p.x, y, p.z}.normalized());
    }
    for (int s = 0; s < segments; ++s) {
        m.indices.push_back(centre);
        m.indices.push_back(centre + 1 + static_cast<uint32_t>(s));
        m.indices.push_back(centre + 2 + static_cast<uint32_t>(s));
    }
}

}  // namespace

MeshData BuildPrimitive(PrimitiveType type, int detail) {
    MeshData m;
    // As few triangles as still look round under smooth shading at phone sizes: the figures are
    // a few hundred pixels tall, and every triangle costs the software rasteriser setup time.
    // Detail 1 is for parts under about 12 pixels across, detail 2 under 6: there 10 and 6
    // segments stray from the circle by less than half a pixel.
    const int seg = detail >= 2 ? 6 : (detail == 1 ? 10 : 16);
    const int sphereRings = detail >= 2 ? 4 : (detail == 1 ? 6 : 10);
    const int capRings = detail >= 1 ? 2 : 4;  // rows per hemisphere of the capsule
    switch (type) {
        case PrimitiveType::Box:
            buildBox(m);
            break;
        case PrimitiveType::Sphere:
            buildRevolution(m, sphereRings, seg, [sphereRings](int r, float& rad, float& y, float& ny) {
                float a = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(sphereRings);
                rad = 0.5f * std::cos(a);
                y = 0.5f * std::sin(a);
                ny = std::sin(a);
            });
            break;
        case PrimitiveType::Capsule:
            // Two hemispheres of radius 0.5 at y = +-0.5 joined by the side: 2 high overall.
            buildRevolution(m, 2 * capRings + 1, seg, [capRings](int r, float& rad, float& y, float& ny) {
                // rows 0..capRings: lower half sphere around y = -0.5; the rest: upper one around
                // 0.5; the band between the two middle rows is the straight side.
                const bool lower = r <= capRings;
                const float k = static_cast<float>(lower ? r : r - capRings - 1) / static_cast<float>(capRings);
                float a = lower ? -kPi / 2 + (kPi / 2) * k : (kPi / 2) * k;
                float cy = lower ? -0.5f : 0.5f;
                rad = 0.5f * std::cos(a);
                y = cy + 0.5f * std::sin(a);
                ny = std::sin(a);
            });
            break;
        case PrimitiveType::Cylinder:
            buildRevolution(m, 1, seg, [](int r, float& rad, float& y, float& ny) {
                rad = 0.5f;
                y = r == 0 ? -1.0f : 1.0f;
                ny = 0;
            });
            buildCap(m, 1, 1, seg);
            buildCap(m, -1, -1, seg);
            break;
        case PrimitiveType::Quad: {
            Vector3 n{0, 0, -1};
            addVertex(m, {-0.5f, -0.5f, 0}, n, 0, 0, n);
            addVertex(m, {0.5f, -0.5f, 0}, n, 1, 0, n);
            addVertex(m, {0.5f, 0.5f, 0}, n, 1, 1, n);
            addVertex(m, {-0.5f, 0.5f, 0}, n, 0, 1, n);
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(i);
            break;
        }
    }
    fixWinding(m);
    return m;
}

}  // namespace engine
