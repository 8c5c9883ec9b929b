/*
 * Turns the scene into flat lists for one frame: instances for meshes, vertices for lines and
 * particles, and batches that point into both by offset. Build clears the last frame, splits the
 * visible mesh renderers into opaque, outlined and blended items, sorts the first two by state and
 * cuts them into runs, then emits the blended things in a single far-to-near order. Because
 * batches hold offsets and not pointers, both arrays may grow while later batches are made.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"

namespace engine {

namespace {

// The inverse transpose keeps normals perpendicular to surfaces under uneven scale: a scale of (2,
// 1, 1) multiplies a normal's x by 0.5. The results are not unit length.
void normalMatrix(const Matrix4& m, float out[9]) {
    Matrix4 inv = m.inverse();
    // transpose of the inverse's upper 3x3, column-major
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.m[r * 4 + c];
}

// The sign tells whether the matrix mirrors: a scale of (-1, 1, 1) gives -1, which reverses the
// winding of triangles.
float det3(const Matrix4& m) {
    const float* a = m.m;
    return a[0] * (a[5] * a[10] - a[9] * a[6]) - a[4] * (a[1] * a[10] - a[9] * a[2]) +
           a[8] * (a[1] * a[6] - a[5] * a[2]);
}

// Built with unit scale, so scaling the camera's object does not stretch the view.
Matrix4 viewMatrix(const Object& camObj) {
    return Matrix4::TRS(camObj.position(), camObj.rotation(), Vector3::one()).inverse();
}

// One mesh renderer as the frame sees it.
struct Item {
    MeshRenderer* r;
    Matrix4 model;
    MaterialHandle mat;
    Outline* outline;
    float depth;
    bool mirrored;
    int mesh;  // the primitive, or its coarse build for a part drawn small
};

// Colour is left out because it travels with each instance, so parts that differ only in colour
// can share a batch. Materials are compared by content, so two separate ones with equal state
// match too.
bool sameState(const Item& a, const Item& b) {
    const Material& x = *a.mat;
    const Material& y = *b.mat;
    return a.mesh == b.mesh && a.mirrored == b.mirrored && x.texture == y.texture && x.unlit == y.unlit &&
           x.textureOffset == y.textureOffset && x.textureScale == y.textureScale;
}

// Brings items that sameState would join next to each other. Texture offset and scale are not
// compared here; ordering by material address keeps the items of one material together instead.
// Depth comes last, so items of one material run near to far.
bool stateOrder(const Item& a, const Item& b) {
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.mirrored != b.mirrored) return b.mirrored;
    if (a.mat->texture != b.mat->texture) return a.mat->texture < b.mat->texture;
    if (a.mat->unlit != b.mat->unlit) return b.mat->unlit;
    if (a.mat.get() != b.mat.get()) return a.mat.get() < b.mat.get();
    return a.depth < b.depth;
}

DrawInstance instanceOf(const Item& it, Color c, float outlinePx) {
    DrawInstance in;
    std::copy(it.model.m, it.model.m + 16, in.model);
    normalMatrix(it.model, in.normal);
    in.color[0] = c.r, in.color[1] = c.g, in.color[2] = c.b, in.color[3] = c.a;
    in.outlinePx = outlinePx;
    return in;
}

}  // namespace

void DrawList3D::Clear() {
    hasCamera = false;
    instances.clear();
    vertices.clear();
    figures.clear();
    opaque.clear();
    rimsVisible.clear();
    rimsThrough.clear();
    blendedMeshes.clear();
    sprites.clear();
    blended.clear();
}

// The steps in blended are not added, since they refer to blendedMeshes and sprites, which are
// already counted.
int DrawList3D::drawCalls() const {
    size_t n = figures.size() + opaque.size() + rimsVisible.size() + rimsThrough.size() + blendedMeshes.size() +
               sprites.size();
    return static_cast<int>(n);
}

void DrawList3D::Build(World& world, Camera& cam, int w, int h) {
    Clear();
    hasCamera = true;
    width = w;
    height = h;
    viewProj = cam.projectionMatrix() * viewMatrix(cam.object());
    const Vector3 camPos = cam.object().position();
    const Vector3 camFwd = cam.object().forward();
    const Vector3 camRight = cam.object().right();
    const Vector3 camUp = cam.object().up();
    // The highlight takes the view as one direction (exact for the orthographic game camera).
    halfway = (kKeyLight - camFwd).normalized();

    // Pixels per world unit on screen (the game's cameras are orthographic; a perspective one
    // takes its scale at the distance of the part).
    const float tanHalf = std::tan(cam.fieldOfView * 0.5f * kDeg2Rad);
    auto pixelsPerUnit = [&](float depth) {
        // orthographicSize is half the visible height, so h = 1920 with size 10 gives 96 pixels
        // per unit. The lower limits here and below keep the divisors above zero.
        if (cam.orthographic) return static_cast<float>(h) / (2.0f * std::max(cam.orthographicSize, 1e-4f));
        return static_cast<float>(h) / (2.0f * std::max(depth, 1e-3f) * std::max(tanHalf, 1e-4f));
    };
    std::vector<Item> opaqueItems, outlined, blendedItems;
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled()) continue;
        if (!cam.IsVisible(r->bounds())) continue;
        MaterialHandle mat = r->drawMaterial(0);
        if (!mat) mat = plainMaterial;
        Outline* ol = r->object().GetComponentInParent<Outline>();
        // A disabled or inactive outline counts as none, so its parts are drawn as plain ones.
        if (ol && !ol->isActiveAndEnabled()) ol = nullptr;
        const Matrix4 model = r->object().localToWorld();
        const float depth = cam.WorldToCameraPoint(r->object().position()).z;
        int mesh = static_cast<int>(r->primitive);
        bool mirrored = det3(model) < 0;
        const bool ball = r->primitive == PrimitiveType::Sphere || r->primitive == PrimitiveType::Capsule;
        // The alpha limit matches the one that picks blended items below, so an impostor is never
        // put among them.
        if (impostors && ball && cam.orthographic && mat->color.a >= 0.999f && mat->texture.empty() && !mat->unlit) {
            // Worked out per pixel, so neither detail nor mirroring splits their runs.
            mesh = r->primitive == PrimitiveType::Sphere ? kImpostorSphere : kImpostorCapsule;
            mirrored = false;
        } else if (ball || r->primitive == PrimitiveType::Cylinder) {
            const Bounds b = r->bounds();
            const float across = 2.0f * std::min(b.extents.x, b.extents.y) * pixelsPerUnit(depth);
            // The two tests add up. At 96 pixels per unit, extents of 0.05 span 9.6 pixels and
            // take one step (+5); extents of 0.02 span 3.84 and take both (+10).
            if (across < kCoarseBelowPixels) mesh += kCoarseMeshes;
            if (across < kCoarsestBelowPixels) mesh += kCoarseMeshes;
        }
        Item it{r, model, mat, ol, depth, mirrored, mesh};
        // Transparency is tested before the outline, so a transparent part under an outline is
        // blended and gets no rim.
        if (mat->color.a < 0.999f) blendedItems.push_back(std::move(it));
        else if (ol) outlined.push_back(std::move(it));
        else opaqueItems.push_back(std::move(it));
    }
    // Needed before batching, which joins only neighbouring items.
    std::stable_sort(opaqueItems.begin(), opaqueItems.end(), stateOrder);
    std::stable_sort(outlined.begin(), outlined.end(), stateOrder);

    // Runs of one state as batches, nearest run first; rims take the outline's colour and push.
    const float outlinePxPerUnit = static_cast<float>(w) / 1080.0f * 4.0f;
    auto batches = [&](const std::vector<Item>& items, bool rims, std::vector<MeshBatch>& out) {
        const size_t firstOut = out.size();
        for (size_t i = 0; i < items.size();) {
            size_t j = i + 1;
            while (j < items.size() && sameState(items[i], items[j])) ++j;
            MeshBatch b;
            b.mesh = items[i].mesh;
            b.mirrored = items[i].mirrored;
            b.box = items[i].r->primitive == PrimitiveType::Box;
            if (!rims) b.material = items[i].mat;
            b.depth = items[i].depth;
            b.first = instances.size();
            for (size_t k = i; k < j; ++k) {
                const Item& it = items[k];
                if (!rims) instances.push_back(instanceOf(it, it.mat->color, 0));
                else if (it.outline->outlineWidth > 0)
                    instances.push_back(instanceOf(it, it.outline->outlineColor, it.outline->outlineWidth * outlinePxPerUnit));
            }
            // Counted from what was really added, because rims of zero width are skipped above. A
            // run made only of those gives 0 and leaves no batch.
            b.count = instances.size() - b.first;
            if (b.count > 0) out.push_back(std::move(b));
            i = j;
        }
        // Sorts just the batches this call added. The instances stay where they are, as each batch
        // carries its own range.
        std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(firstOut), out.end(),
                         [](const MeshBatch& a, const MeshBatch& b) { return a.depth < b.depth; });
    };
    // Outlined items are written twice, here as bodies in their own colour and below as rims with
    // separate instances.
    batches(outlined, false, figures);
    batches(opaqueItems, false, opaque);
    // Rims that do not see through walls, then those that do.
    for (bool visibleOnly : {true, false}) {
        // Filtering keeps the order of outlined, so the rims are still sorted by state and can be
        // batched directly.
        std::vector<Item> rims;
        for (const Item& it : outlined)
            if ((it.outline->outlineMode == OutlineMode::OutlineVisible) == visibleOnly) rims.push_back(it);
        batches(rims, true, visibleOnly ? rimsVisible : rimsThrough);
    }

    // Blended things, far to near: transparent meshes, lines, particles.
    struct Far {
        float depth;
        int kind;  // 0 mesh, 1 line, 2 particles
        // Used for meshes only, as an index into blendedItems; lines and particles are reached
        // through c, which is cast back according to kind.
        size_t index;
        Component* c;
    };
    std::vector<Far> order;
    for (size_t i = 0; i < blendedItems.size(); ++i) order.push_back({blendedItems[i].depth, 0, i, blendedItems[i].r});
    for (LineRenderer* l : world.FindObjectsOfType<LineRenderer>()) {
        if (!l->enabled() || l->positionCount() < 2) continue;
        Bounds b = l->bounds();
        if (!cam.IsVisible(b)) continue;
        order.push_back({cam.WorldToCameraPoint(b.center).z, 1, 0, l});
    }
    for (ParticleSystem* p : world.FindObjectsOfType<ParticleSystem>()) {
        if (!p->enabled() || p->particleCount() == 0) continue;
        order.push_back({cam.WorldToCameraPoint(p->bounds().center).z, 2, 0, p});
    }
    // One order across all three kinds, so a line can fall between two meshes. At equal depth the
    // stable sort keeps meshes before lines before particles.
    std::stable_sort(order.begin(), order.end(), [](const Far& a, const Far& b) { return a.depth > b.depth; });
    std::vector<Vector3> pts;
    std::vector<float> along;
    for (const Far& f : order) {
        if (f.kind == 0) {
            const Item& it = blendedItems[f.index];
            MeshBatch b;
            b.mesh = it.mesh;
            b.mirrored = it.mirrored;
            b.box = it.r->primitive == PrimitiveType::Box;
            b.material = it.mat;
            b.depth = it.depth;
            b.first = instances.size();
            // Blended meshes are not joined into runs, even with equal state, since that could
            // break the far-to-near order.
            b.count = 1;
            instances.push_back(instanceOf(it, it.mat->color, 0));
            blended.push_back({true, blendedMeshes.size()});
            blendedMeshes.push_back(std::move(b));
        } else if (f.kind == 1) {
            auto* l = static_cast<LineRenderer*>(f.c);
            MaterialHandle mh = l->drawMaterial(0);
            Material m = mh ? *mh : Material{};
            const int n = l->positionCount();
            pts.assign(static_cast<size_t>(n), Vector3{});
            along.assign(static_cast<size_t>(n), 0.0f);
            for (int i = 0; i < n; ++i) {
                const size_t k = static_cast<size_t>(i);
                pts[k] = l->worldPosition(i);
                // Running length up to each point. Points at x = 0, 1 and 4 give 0, 1 and 4, so t
                // below becomes 0, 0.25 and 1: width and colour follow distance, not the point's
                // number.
                if (i > 0) along[k] = along[k - 1] + Vector3::Distance(pts[k], pts[k - 1]);
            }
            // When all points coincide the length is 0, and dividing by 1 instead keeps t at 0.
            const float total = along.back() > 1e-6f ? along.back() : 1.0f;
            SpriteBatch s;
            s.texture = m.texture;
            s.shade = SpriteShade::Textured;
            s.strip = true;
            s.first = vertices.size();
            for (int i = 0; i < n; ++i) {
                const size_t k = static_cast<size_t>(i);
                // The direction at a point runs from its previous to its next neighbour, which
                // smooths the corners; an end point stands in for the neighbour it lacks.
                Vector3 prev = pts[k > 0 ? k - 1 : k];
                Vector3 next = pts[k + 1 < pts.size() ? k + 1 : k];
                Vector3 tangent = (next - prev).normalized();
                Vector3 viewDir = cam.orthographic ? camFwd : (pts[k] - camPos).normalized();
                Vector3 side = Vector3::Cross(tangent, viewDir).normalized();
                // A line that points along the view, or whose points coincide, has no sideways
                // direction, so the camera's up is used.
                if (side.sqrMagnitude() == 0) side = camUp;
                float t = along[k] / total;
                float hw = mathf::Lerp(l->startWidth, l->endWidth, t) * 0.5f;
                // Stretch lays the texture once over the whole line; otherwise u grows with world
                // distance and the texture repeats. The material's scale and offset apply after
                // that.
                float uc = l->textureMode == LineTextureMode::Stretch ? t : along[k];
                Color c = Color::Lerp(l->startColor, l->endColor, t);
                c = {c.r * m.color.r, c.g * m.color.g, c.b * m.color.b, c.a * m.color.a};
                float u0 = uc * m.textureScale.x + m.textureOffset.x;
                Vector3 a = pts[k] + side * hw, b = pts[k] - side * hw;
                // Each point adds a pair of vertices, one on either side, in the same order
                // throughout so that the strip stays connected.
                vertices.push_back({a.x, a.y, a.z, u0, m.textureOffset.y + m.textureScale.y, t, 1, c.r, c.g, c.b, c.a});
                vertices.push_back({b.x, b.y, b.z, u0, m.textureOffset.y, t, 0, c.r, c.g, c.b, c.a});
            }
            s.count = vertices.size() - s.first;
            blended.push_back({false, sprites.size()});
            sprites.push_back(std::move(s));
        } else {
            auto* p = static_cast<ParticleSystem*>(f.c);
            MaterialHandle mh = p->material.resolve(world);
            const Material& m = *mh;
            Matrix4 toWorld = p->simulationSpace == ParticleSpace::Local ? p->object().localToWorld() : Matrix4{};
            SpriteBatch s;
            s.texture = m.texture;
            s.shade = m.texture.empty() ? SpriteShade::Dot : SpriteShade::Textured;
            s.first = vertices.size();
            for (const auto& q : p->particles()) {
                Vector3 c = toWorld.MultiplyPoint(q.position);
                // The quad is spanned by the camera's axes so that it faces the view. It is built
                // after the move to world space, so the object's scale shifts a particle's centre
                // but not its size.
                Vector3 rx = camRight * (q.size * 0.5f), ry = camUp * (q.size * 0.5f);
                Color col{q.color.r * m.color.r, q.color.g * m.color.g, q.color.b * m.color.b, q.color.a * m.color.a};
                Vector3 corners[4] = {c - rx - ry, c + rx - ry, c + rx + ry, c - rx + ry};
                float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                // Two separate triangles per particle, six vertices each, so 10 particles make 60.
                for (int idx : {0, 1, 2, 0, 2, 3}) {
                    Vector3 v = corners[idx];
                    // The material's scale and offset change only the texture uv; the shape uv
                    // stays within 0 to 1 across the quad.
                    vertices.push_back({v.x, v.y, v.z, uv[idx][0] * m.textureScale.x + m.textureOffset.x,
                                        uv[idx][1] * m.textureScale.y + m.textureOffset.y, uv[idx][0], uv[idx][1],
                                        col.r, col.g, col.b, col.a});
                }
            }
            s.count = vertices.size() - s.first;
            blended.push_back({false, sprites.size()});
            sprites.push_back(std::move(s));
        }
    }
}

}  // namespace engine
