// The 3D draw list, built headless from a small scene: what the camera sees goes into the right
// pass, batched by state, nearest first; parts drawn small take the coarse meshes; blended things
// go far to near; lines and particles bring their vertices; plain spheres and capsules become
// impostors.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/camera.h"
#include "platform/render.h"
#include "platform/render/draw_list.h"
#include "platform/world.h"

using namespace engine;

namespace {

// An orthographic camera 10 units in front of the plane z = 0, seeing y from -5 to 5.
struct Room {
    World w;
    Room() {
        Object* cam = w.CreateObject("Camera");
        cam->setTag("MainCamera");
        cam->setPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 5;
    }
    Camera& camera() { return *Camera::main(w); }
    MeshRenderer* Part(const char* name, PrimitiveType p, Vector3 at, Vector3 scale, MaterialHandle m,
                       Object* parent = nullptr) {
        Object* o = w.CreateObject(name, parent);
        o->setPosition(at);
        o->setLocalScale(scale);
        auto* r = o->AddComponent<MeshRenderer>();
        r->primitive = p;
        r->setSharedMaterial(std::move(m));
        return r;
    }
    static MaterialHandle Colour(Color c, std::string texture = "") {
        auto m = std::make_shared<Material>();
        m->color = c;
        m->texture = std::move(texture);
        return m;
    }
    DrawList3D Build(int width = 540, int height = 960, bool impostors = true) {
        DrawList3D list;
        list.impostors = impostors;
        list.Build(w, camera(), width, height);
        return list;
    }
};

// The world-space x of an instance (its model matrix's translation).
float XOf(const DrawInstance& in) { return in.model[12]; }

}  // namespace

TEST(DrawList, EachThingGoesToItsPassAndWhatIsOffScreenToNone) {
    Room r;
    const MaterialHandle grey = Room::Colour({0.5f, 0.5f, 0.5f, 1});
    MeshRenderer* wall = r.Part("Wall", PrimitiveType::Box, {0, 0, 1}, {8, 1, 1}, grey);
    r.Part("Far away", PrimitiveType::Box, {40, 0, 0}, {1, 1, 1}, grey);
    r.Part("Glass", PrimitiveType::Box, {1, 2, 0}, {1, 1, 1}, Room::Colour({1, 1, 1, 0.5f}));
    Object* figure = r.w.CreateObject("Figure");
    auto* outline = figure->AddComponent<Outline>();
    outline->outlineWidth = 0.75f;
    r.Part("Head", PrimitiveType::Sphere, {0, 1, 0}, {2, 2, 2}, grey, figure);
    Object* ghost = r.w.CreateObject("Ghost");
    ghost->AddComponent<Outline>()->outlineMode = OutlineMode::OutlineAll;
    r.Part("GhostHead", PrimitiveType::Sphere, {-2, 1, 0}, {2, 2, 2}, grey, ghost);

    const DrawList3D list = r.Build();
    ASSERT_TRUE(list.hasCamera);
    ASSERT_EQ(list.opaque.size(), 1u) << "the wall only: the far box is culled";
    EXPECT_EQ(list.opaque[0].count, 1u);
    ASSERT_EQ(list.figures.size(), 1u) << "both heads share a state";
    EXPECT_EQ(list.figures[0].count, 2u);
    ASSERT_EQ(list.rimsVisible.size(), 1u);
    ASSERT_EQ(list.rimsThrough.size(), 1u);
    const DrawInstance& rim = list.instances[list.rimsVisible[0].first];
    EXPECT_FLOAT_EQ(rim.outlinePx, 0.75f * 540.0f / 1080.0f * 4.0f) << "the rim's push scales with the frame";
    EXPECT_FLOAT_EQ(rim.color[3], 1.0f);
    EXPECT_EQ(list.rimsVisible[0].material, nullptr) << "rims are flat colour";
    ASSERT_EQ(list.blended.size(), 1u);
    EXPECT_TRUE(list.blended[0].mesh);
    EXPECT_EQ(list.instances.size(), 1u + 2u + 2u + 1u);
    EXPECT_EQ(list.drawCalls(), 5);

    // An outline switched off makes a figure plain opaque; a renderer switched off is not drawn.
    outline->setEnabled(false);
    wall->setEnabled(false);
    const DrawList3D after = r.Build();
    EXPECT_EQ(after.rimsVisible.size(), 0u);
    ASSERT_EQ(after.opaque.size(), 1u);
    EXPECT_EQ(after.opaque[0].count, 1u) << "the head, not the wall";
}

TEST(DrawList, BatchesGoNearestFirstAndTheirItemsNearToFar) {
    Room r;
    const MaterialHandle grey = Room::Colour({0.5f, 0.5f, 0.5f, 1});
    const MaterialHandle red = Room::Colour({1, 0, 0, 1});
    // Three boxes of one state at three depths, and a box of another colour (same state: colour
    // is per instance) and a textured one nearer than all.
    r.Part("Mid", PrimitiveType::Box, {1, 0, 2}, {1, 1, 1}, grey);
    r.Part("Far", PrimitiveType::Box, {2, 0, 3}, {1, 1, 1}, red);
    r.Part("Near", PrimitiveType::Box, {3, 0, 1}, {1, 1, 1}, grey);
    r.Part("Textured", PrimitiveType::Box, {-1, 0, 0}, {1, 1, 1}, Room::Colour({1, 1, 1, 1}, "Textures/Missing.png"));
    const DrawList3D list = r.Build();
    ASSERT_EQ(list.opaque.size(), 2u);
    EXPECT_EQ(list.opaque[0].material->texture, "Textures/Missing.png") << "the nearest batch first";
    const MeshBatch& plain = list.opaque[1];
    ASSERT_EQ(plain.count, 3u);
    EXPECT_FLOAT_EQ(XOf(list.instances[plain.first]), 3.0f);
    EXPECT_FLOAT_EQ(XOf(list.instances[plain.first + 1]), 1.0f);
    EXPECT_FLOAT_EQ(XOf(list.instances[plain.first + 2]), 2.0f);
    EXPECT_FLOAT_EQ(list.instances[plain.first + 2].color[1], 0.0f) << "each instance keeps its colour";
    EXPECT_TRUE(plain.box);

    // A mirrored part (negative scale) is a state of its own: its winding flips.
    r.Part("Mirrored", PrimitiveType::Box, {0, 2, 2}, {-1, 1, 1}, grey);
    const DrawList3D mirrored = r.Build();
    int flipped = 0;
    for (const MeshBatch& b : mirrored.opaque) flipped += b.mirrored;
    EXPECT_EQ(flipped, 1);
}

TEST(DrawList, RoundPartsDrawnAsMeshesTakeTheCoarseOnesWhenSmall) {
    Room r;
    const MaterialHandle grey = Room::Colour({0.5f, 0.5f, 0.5f, 1});
    // 960 pixels for 10 units: 96 pixels a unit; 0.05 across is under 6 pixels, 0.1 under 12,
    // 0.2 is neither.
    r.Part("Nail", PrimitiveType::Sphere, {-1, 0, 0}, {0.05f, 0.05f, 0.05f}, grey);
    r.Part("Finger", PrimitiveType::Capsule, {0, 0, 0}, {0.1f, 0.5f, 0.1f}, grey);
    r.Part("Arm", PrimitiveType::Capsule, {1, 0, 0}, {0.2f, 0.5f, 0.2f}, grey);
    r.Part("Crate", PrimitiveType::Box, {2, 0, 0}, {0.05f, 0.05f, 0.05f}, grey);
    const auto meshesAt = [&](int w, int h) {
        std::vector<int> out;
        DrawList3D list = r.Build(w, h, false);
        for (const MeshBatch& b : list.opaque) out.push_back(b.mesh);
        std::sort(out.begin(), out.end());
        return out;
    };
    const int box = static_cast<int>(PrimitiveType::Box), capsule = static_cast<int>(PrimitiveType::Capsule);
    const int sphere = static_cast<int>(PrimitiveType::Sphere), step = DrawList3D::kCoarseMeshes;
    EXPECT_EQ(meshesAt(540, 960), (std::vector<int>{box, capsule, capsule + step, sphere + 2 * step}));
    EXPECT_EQ(meshesAt(1080, 1920), (std::vector<int>{box, capsule, sphere + step}))
        << "twice the pixels: the finger fine, the nail one step coarser";
}

// Impostors are worked out for an orthographic view and shade like a plain lit surface: a part
// textured, unlit or see-through, a cylinder, or any part under a perspective camera keeps its
// mesh. Mirroring does not split an impostor's run.
TEST(DrawList, PlainSpheresAndCapsulesSeenOrthographicallyBecomeImpostors) {
    const int sphere = DrawList3D::kImpostorSphere, capsule = DrawList3D::kImpostorCapsule;
    const int sphereMesh = static_cast<int>(PrimitiveType::Sphere);
    const int capsuleMesh = static_cast<int>(PrimitiveType::Capsule);
    const int cylinderMesh = static_cast<int>(PrimitiveType::Cylinder);
    struct Case {
        const char* what;
        PrimitiveType primitive;
        const char* texture;
        bool unlit;
        float alpha;
        bool orthographic;
        int mesh;
    } cases[] = {
        {"plain sphere", PrimitiveType::Sphere, "", false, 1, true, sphere},
        {"plain capsule", PrimitiveType::Capsule, "", false, 1, true, capsule},
        {"textured", PrimitiveType::Sphere, "Textures/Dots.png", false, 1, true, sphereMesh},
        {"unlit", PrimitiveType::Capsule, "", true, 1, true, capsuleMesh},
        {"cylinder", PrimitiveType::Cylinder, "", false, 1, true, cylinderMesh},
        {"perspective", PrimitiveType::Sphere, "", false, 1, false, sphereMesh},
    };
    for (const Case& c : cases) {
        Room r;
        r.camera().orthographic = c.orthographic;
        MaterialHandle m = Room::Colour({0.5f, 0.5f, 0.5f, c.alpha}, c.texture);
        m->unlit = c.unlit;
        r.Part("Part", c.primitive, {0, 0, 0}, {1, 1, 1}, m);
        DrawList3D list = r.Build();
        ASSERT_EQ(list.opaque.size(), 1u) << c.what;
        EXPECT_EQ(list.opaque[0].mesh, c.mesh) << c.what;
    }
    Room r;
    const MaterialHandle grey = Room::Colour({0.5f, 0.5f, 0.5f, 1});
    r.Part("Left", PrimitiveType::Sphere, {-1, 0, 0}, {-1, 1, 1}, grey);
    r.Part("Right", PrimitiveType::Sphere, {1, 0, 0}, {1, 1, 1}, grey);
    r.Part("Glass", PrimitiveType::Sphere, {0, 2, 0}, {1, 1, 1}, Room::Colour({1, 1, 1, 0.5f}));
    DrawList3D list = r.Build();
    ASSERT_EQ(list.opaque.size(), 1u) << "a mirrored impostor shares the run";
    EXPECT_EQ(list.opaque[0].count, 2u);
    ASSERT_EQ(list.blendedMeshes.size(), 1u);
    EXPECT_EQ(list.blendedMeshes[0].mesh, sphereMesh) << "see-through parts keep their mesh";
}

TEST(DrawList, BlendedThingsGoFarToNearWithTheirVertices) {
    Room r;
    r.Part("Near glass", PrimitiveType::Quad, {0, 0, 1}, {1, 1, 1}, Room::Colour({1, 1, 1, 0.5f}));
    Object* rope = r.w.CreateObject("Rope");
    auto* line = rope->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 5}, {1, 1, 5}, {2, 0, 5}});
    Object* sparks = r.w.CreateObject("Sparks");
    sparks->setPosition({0, 0, 3});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->Emit(4);
    const DrawList3D list = r.Build();
    ASSERT_EQ(list.blended.size(), 3u);
    ASSERT_FALSE(list.blended[0].mesh);
    const SpriteBatch& strip = list.sprites[list.blended[0].index];
    EXPECT_TRUE(strip.strip) << "the line, farthest, first";
    EXPECT_EQ(strip.count, 6u) << "two vertices a point";
    ASSERT_FALSE(list.blended[1].mesh);
    const SpriteBatch& quads = list.sprites[list.blended[1].index];
    EXPECT_FALSE(quads.strip);
    EXPECT_EQ(quads.count, 4u * 6u) << "two triangles a particle";
    EXPECT_EQ(quads.shade, SpriteShade::Dot) << "untextured particles are soft dots";
    EXPECT_TRUE(list.blended[2].mesh) << "the glass, nearest, last";
    EXPECT_EQ(list.vertices.size(), strip.count + quads.count);
}
