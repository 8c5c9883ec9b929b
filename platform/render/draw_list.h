// The 3D world of one frame as the renderer draws it, worked out from the scene without GL:
// what the main camera sees (culled), keyed by what the GPU must switch between and batched into
// instanced runs, the outlines' rims, and the vertices of lines and particles. The GL backend
// (RenderSystem) uploads `instances` and `vertices` once and draws the batches; headless, tests
// build it from a world and read it (internal to the platform, as the interface's Overlay2D
// list is to the interface).
//
// Order rules the backend keeps:
// - Passes: `figures` (outlined bodies, marking the stencil), `opaque`, then the rims outside the
//   marks (`rimsVisible` depth-tested, `rimsThrough` over everything), then `blended` far to near.
// - In `figures` and `opaque` the batches go nearest first (a batch's depth is its nearest item)
//   and inside a batch the items near to far, so the depth test drops hidden pixels before they
//   are shaded. Items share a batch when they have the same mesh, mirroring and material state.
// - A batch's `material` is the state of its first item (colour is per instance); rims have none
//   (flat colour).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/render.h"

namespace engine {

class Camera;

// What one instance of a mesh carries to the shader.
struct DrawInstance {
    float model[16];
    float normal[9];
    float color[4];
    float outlinePx;  // 0 for a body; the rim's push in pixels for an outline
};

// A vertex of a line strip or a particle quad: place, texture uv, shape uv, colour.
struct DrawVertex {
    float x, y, z, u, v, su, sv, r, g, b, a;
};

struct MeshBatch {
    int mesh = 0;  // PrimitiveType, plus kCoarseMeshes per step of coarser detail; or an impostor
    bool mirrored = false;
    bool box = false;  // lit boxes shade their edges as rounded
    MaterialHandle material;
    size_t first = 0, count = 0;  // into instances
    float depth = 0;              // of its nearest item
};

// Sprite shading modes: texture times colour, soft round dot (particles without a texture).
enum class SpriteShade { Textured = 0, Dot = 2 };

struct SpriteBatch {
    std::string texture;  // content path; empty: plain white
    SpriteShade shade = SpriteShade::Textured;
    bool strip = false;  // a line's triangle strip; otherwise triangles (particles)
    size_t first = 0, count = 0;  // into vertices
};

struct BlendedStep {
    bool mesh = false;  // a blended mesh (index into blendedMeshes) or sprites (into sprites)
    size_t index = 0;
};

struct DrawList3D {
    // A batch's mesh: the primitive at full detail, plus kCoarseMeshes for each coarser build
    // (two of them) that a round part narrower than these takes on screen.
    static constexpr int kCoarseMeshes = 5;
    static constexpr float kCoarseBelowPixels = 12.0f;
    static constexpr float kCoarsestBelowPixels = 6.0f;
    // Opaque spheres and capsules that are lit and untextured, seen by an orthographic camera,
    // are drawn as impostors instead of meshes: one quad each, its fragments working out the
    // surface, its normal, its depth and the outline's rim (see RenderSystem). Few vertices a
    // part is what a software rasteriser, which shades vertices on the game's thread, needs.
    static constexpr int kImpostorSphere = 3 * kCoarseMeshes;
    static constexpr int kImpostorCapsule = kImpostorSphere + 1;
    static bool IsImpostor(int mesh) { return mesh >= kImpostorSphere; }
    // false: every part as its mesh (to compare the two).
    bool impostors = true;

    bool hasCamera = false;
    int width = 0, height = 0;
    Matrix4 viewProj;
    Vector3 halfway;  // between the key light and the view, for the highlight
    std::vector<DrawInstance> instances;
    std::vector<DrawVertex> vertices;
    std::vector<MeshBatch> figures, opaque, rimsVisible, rimsThrough, blendedMeshes;
    std::vector<SpriteBatch> sprites;
    std::vector<BlendedStep> blended;
    // What a mesh renderer without a material shows.
    MaterialHandle plainMaterial = std::make_shared<Material>();

    // Rebuilt for the world as the camera sees it in a frame of width x height pixels; the
    // vectors keep their room from frame to frame.
    void Build(World& world, Camera& camera, int width, int height);
    void Clear();
    // The draw calls the backend issues for it (a batch is one call).
    int drawCalls() const;
};

// The key light: from the upper left, in front of the scene.
constexpr Vector3 kKeyLight{-0.447f, 0.744f, -0.496f};

}  // namespace engine
