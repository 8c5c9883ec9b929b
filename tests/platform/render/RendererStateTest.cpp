// Renderer state that works headless: shared and own materials, line points, particles, bounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/content.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/world.h"

using namespace engine;

namespace {

// A throwaway content root on disk, named after the process id so that test processes running side
// by side don't share it. Within one process the path is the same each time, so one instance must
// be gone before the next is made. The tests declare it before their World, so the files outlast
// the world that reads them.
struct ContentDir {
    std::filesystem::path root;
    ContentDir() {
        root = std::filesystem::temp_directory_path() / ("tether_render_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Materials");
        std::ofstream(root / "Materials/Laser.json") << R"({"color": "#ff0000", "textureScale": [2, 1]})";
        // Valid JSON whose only key is not one the material loader knows, so the failure comes
        // from the field name and not from parsing.
        std::ofstream(root / "Materials/Broken.json") << R"({"colour": [1, 0, 0]})";
    }
    ~ContentDir() { std::filesystem::remove_all(root); }
};

// Substring search over the captured lines, so a test can give the telling part of a message and
// leave out whatever stands before it.
bool logged(const LogCapture& log, const std::string& part) {
    for (const LogLine& l : log.lines())
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(Materials, FilesAreSharedAndOwnCopiesAreNot) {
    ContentDir dir;
    World w;
    w.content().setRoot(dir.root);
    auto* a = w.CreateObject("A")->AddComponent<LineRenderer>();
    auto* b = w.CreateObject("B")->AddComponent<LineRenderer>();
    MaterialHandle laser = MaterialLibrary::Of(w).Get("Materials/Laser");
    // Six hex digits carry no alpha; it comes out as 1.
    EXPECT_EQ(laser->color, Color(1, 0, 0, 1));
    a->setSharedMaterial(laser);
    b->setSharedMaterial(MaterialLibrary::Of(w).Get("Materials/Laser"));
    // A scroll set through one renderer's shared material shows on both.
    a->sharedMaterial()->textureOffset.x -= 0.5f;
    // The file sets no offset, so it starts at 0 and one step of 0.5 gives exactly -0.5, which a
    // float holds without rounding.
    EXPECT_EQ(b->sharedMaterial()->textureOffset.x, -0.5f);
    // An own copy is made once and changes only its renderer.
    MaterialHandle own = a->material();
    EXPECT_NE(own, laser);
    EXPECT_EQ(a->material(), own);
    own->color = Color(0, 1, 0, 1);
    // The file's red is untouched by the green written to the own copy.
    EXPECT_EQ(b->sharedMaterial()->color, Color(1, 0, 0, 1));
}

TEST(Materials, CloneSharesThenCopiesOnItsOwnRequest) {
    World w;
    Object* src = w.CreateObject("Src");
    auto* r = src->AddComponent<MeshRenderer>();
    MaterialHandle own = r->material();
    Object* clone = w.Instantiate(*src);
    auto* cr = clone->GetComponent<MeshRenderer>();
    // Cloning copies no material: the clone starts out pointing at the very one its source made
    // for itself. Only the clone's own call to material() splits them, and the source keeps what
    // it had.
    EXPECT_EQ(cr->sharedMaterial(), own);
    EXPECT_NE(cr->material(), own);
    EXPECT_EQ(r->material(), own);
}

TEST(Materials, ABrokenFileNamesTheFileAndFieldAndShowsMagenta) {
    ContentDir dir;
    World w;
    w.content().setRoot(dir.root);
    LogCapture log;
    MaterialHandle m = MaterialLibrary::Of(w).Get("Materials/Broken");
    // A failed load still hands back a usable material, so callers need no null check here.
    EXPECT_EQ(m->color, Color(1, 0, 1, 1));
    EXPECT_TRUE(logged(log, "Broken.json: colour: no such field"));
    MaterialLibrary::Of(w).Get("Materials/Missing");
    EXPECT_TRUE(logged(log, "Missing.json: material file not found"));
    EXPECT_EQ(MaterialLibrary::Of(w).Get("Materials/Broken"), m);  // reported once, then cached
}

TEST(Materials, PartsOfAFigureDrawWithTheMainRenderersSkin) {
    World w;
    auto* body = w.CreateObject("Body")->AddComponent<MeshRenderer>();
    MaterialHandle m0 = std::make_shared<Material>(), m1 = std::make_shared<Material>();
    body->setSharedMaterials({m0, m1});
    auto* head = w.CreateObject("Head")->AddComponent<MeshRenderer>();
    head->materialFrom = Ref<Renderer>(body);
    head->materialIndex = 1;
    EXPECT_EQ(head->drawMaterial(0), m1);
    MaterialHandle skin = std::make_shared<Material>();
    // Only the body's list changes and the head is not told. The head must therefore look its
    // material up through materialFrom on each call; one remembered from the first call would
    // still be m1.
    body->setSharedMaterials({m0, skin});
    EXPECT_EQ(head->drawMaterial(0), skin);
}

TEST(LineRendererState, PointCountAndIndicesAreSafe) {
    World w;
    auto* line = w.CreateObject("Line")->AddComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 0);
    line->setPositionCount(3);
    // With three points the last valid index is 2; the new points not yet set read as zero.
    line->SetPosition(2, {1, 2, 3});
    EXPECT_EQ(line->GetPosition(2), Vector3(1, 2, 3));
    EXPECT_EQ(line->GetPosition(0), Vector3::zero());
    LogCapture log;
    line->SetPosition(3, {9, 9, 9});
    EXPECT_TRUE(logged(log, "index 3 outside 0..2"));
    // A read outside the range, negative included, answers the zero vector.
    EXPECT_EQ(line->GetPosition(-1), Vector3::zero());
    // A negative count is taken as 0.
    line->setPositionCount(-4);
    EXPECT_EQ(line->positionCount(), 0);
    // Local points follow the object.
    line->useWorldSpace = false;
    line->setPositionCount(1);
    line->SetPosition(0, {1, 0, 0});
    line->object().setPosition({0, 5, 0});
    EXPECT_EQ(line->worldPosition(0), Vector3(1, 5, 0));
}

TEST(MeshBounds, FollowTheTransformAndPrimitive) {
    World w;
    Object* o = w.CreateObject("Capsule");
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = PrimitiveType::Capsule;
    o->setPosition({1, 2, 3});
    o->setLocalScale({2, 1, 1});
    Bounds b = r->bounds();
    // An unscaled capsule reaches 0.5 in x and 1 in y from its centre. Scaled by 2 and 1 that
    // gives 0.5 x 2 = 1 and 1 x 1 = 1.
    EXPECT_NEAR(b.extents.x, 1, 1e-5f);
    EXPECT_NEAR(b.extents.y, 1, 1e-5f);
    EXPECT_NEAR(b.center.z, 3, 1e-5f);
    o->setEulerAngles({0, 0, 90});  // lying down: tall in x
    b = r->bounds();
    EXPECT_NEAR(b.extents.x, 1, 1e-4f);
    EXPECT_NEAR(b.extents.y, 1, 1e-4f);
}

TEST(Particles, BurstsLifetimeSizeCurveAndLooping) {
    World w;
    Object* o = w.CreateObject("Burst");
    auto* ps = o->AddComponent<ParticleSystem>();
    // Off, so that the bursts come only from Play and the Simulate calls below, at times the test
    // controls.
    ps->playOnAwake = false;
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    ps->startSize = 2;
    // Each burst is a time in seconds within the cycle and a particle count.
    ps->bursts = {{0, 10}, {0.75f, 5}};
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0.5f);
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 10u);  // the time-0 burst comes out in the call
    ps->Simulate(0.25f);
    ASSERT_EQ(ps->particleCount(), 10u);
    // At 0.25 s of a 0.5 s life the curve is halfway from 1 to 0.5, so 0.75, and it multiplies the
    // start size of 2 to give 1.5.
    EXPECT_NEAR(ps->particles()[0].size, 2 * 0.75f, 1e-4f);
    // The argument is the share of the life gone by, 0 to 1, not seconds.
    EXPECT_NEAR(ps->SizeOverLifetimeAt(1), 0.5f, 1e-6f);
    ps->Simulate(0.3f);  // 0.55 s: the first burst is gone
    EXPECT_EQ(ps->particleCount(), 0u);
    ps->Simulate(0.25f);  // 0.8 s: the second burst
    EXPECT_EQ(ps->particleCount(), 5u);
    ps->Simulate(0.3f);  // past the duration, not looping: stops emitting
    EXPECT_FALSE(ps->isPlaying());
    // The clock stands at 1.1 s. The five particles of the 0.75 s burst live until about 1.25 s,
    // so the system has stopped playing but is still alive.
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(1);
    EXPECT_FALSE(ps->IsAlive());

    ps->looping = true;
    ps->Play();
    ps->Simulate(1.05f);  // into the second cycle: its time-0 burst again, beside the 0.75 one
    EXPECT_TRUE(ps->isPlaying());
    // At 1.05 s the first ten died at 0.5 s, the five from 0.75 s are about 0.3 s old, and the ten
    // from the new cycle have just come out: 5 + 10.
    EXPECT_EQ(ps->particleCount(), 15u);
}

TEST(Particles, PlayOnAwakeRunsOnGameTimeAndRepeatsRunToRun) {
    // Each run has a world of its own. The lambda returns by value, so the particles are copied
    // out before that world is destroyed.
    auto run = [] {
        World w;
        auto* ps = w.CreateObject("P")->AddComponent<ParticleSystem>();
        ps->rateOverTime = 30;
        ps->looping = true;
        for (int i = 0; i < 30; ++i) w.Frame(1.0f / 60.0f);
        return ps->particles();
    };
    auto a = run(), b = run();
    // 30 frames of 1/60 s at 30 particles a second make 15; one fewer is allowed for rounding at
    // the last frame.
    ASSERT_GE(a.size(), 14u);
    ASSERT_EQ(a.size(), b.size());
    // Compared exactly: any randomness in the emission must start from the same state in every new
    // world.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
}

// Blood lands: particles stop at the height of the first collider below on the named layers
// (a shelf on another layer in between is passed), and lie there until their lives end.
TEST(Particles, GroundCollisionStopsParticlesOnTheFloorBelow) {
    struct Case {
        const char* name;
        bool collide, physics;
        std::vector<std::string> layers;
        float expectedY;  // where every particle lies after 1.5 s; NAN: fallen past the floor
        float emitterY = 4;
    };
    const Case cases[] = {
        {"on the floor", true, true, {"Wall"}, 1.0f},
        {"default ray layers: the shelf", true, true, {}, 2.0f},
        {"no collision", false, true, {"Wall"}, NAN},
        {"no physics in the world", true, false, {"Wall"}, NAN},
        // A dead figure's feet sink a hair into the floor; its blood still lands on the floor.
        {"emitted a hair inside the floor's top", true, true, {"Wall"}, 1.0f, 1.0f - 1e-3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        // Gives layer 8 the name that groundLayers uses. The shelf stays on the layer it was
        // created with, so "Wall" does not name it.
        w.content().layers().Set(8, "Wall");
        if (c.physics) w.AddSystem<Physics>(w);
        Object* floor = w.CreateObject("Floor");
        floor->setLayer(8);
        // Centre 0.5 and height 1 put the floor's top at 1.0; the shelf below, centre 1.75 and
        // height 0.5, has its top at 2.0. These are the expectedY values of the cases.
        floor->setPosition({0, 0.5f, 0});
        floor->AddComponent<BoxCollider>()->setSize({10, 1, 10});
        Object* shelf = w.CreateObject("Shelf");
        shelf->setPosition({0, 1.75f, 0});
        shelf->AddComponent<BoxCollider>()->setSize({10, 0.5f, 10});
        Object* o = w.CreateObject("Blood");
        o->setPosition({0, c.emitterY, 0});
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->startSpeed = 1;
        ps->startLifetime = 3;
        ps->gravityModifier = 1;
        ps->bursts = {{0, 20}};
        ps->collideWithGround = c.collide;
        ps->groundLayers = c.layers;
        ps->Play();
        // 1.5 s in all, half the 3 s lifetime, so every particle must still be counted whether it
        // landed or fell on.
        for (int i = 0; i < 90; ++i) ps->Simulate(1.0f / 60.0f);
        ASSERT_EQ(ps->particleCount(), 20u) << "alive while they lie there";
        for (const auto& p : ps->particles()) {
            // NAN equals nothing, itself included, so this marker has to be asked for with isnan.
            if (std::isnan(c.expectedY)) {
                EXPECT_LT(p.position.y, 0.0f);
            } else {
                EXPECT_FLOAT_EQ(p.position.y, c.expectedY);
                // Landing also clears the velocity, so gravity does not go on building up speed in
                // a particle at rest.
                EXPECT_EQ(p.velocity, Vector3::zero());
            }
        }
    }
}

// A planar burst stays at its depth, however its emitter is turned: a figure's blood stays in the
// room's plane instead of flying out in front of the blocks.
TEST(Particles, APlanarBurstStaysAtItsDepthWhateverWayItsEmitterTurns) {
    World w;
    Object* o = w.CreateObject("Blood");
    // The emitter's depth of 0.3 differs from planeZ, so the check on z shows that the plane
    // decides the depth and not the emitter.
    o->setPosition({1, 2, 0.3f});
    o->setRotation(Quaternion::Euler(0, 90, 0));  // as the burst of a figure that faces sideways
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->startSpeed = 4;
    ps->startLifetime = 2;
    ps->shapeRadius = 0.3f;
    ps->bursts = {{0, 40}};
    ps->planar = true;
    ps->planeZ = -0.5f;
    ps->Play();
    for (int i = 0; i < 30; ++i) ps->Simulate(1.0f / 60.0f);
    ASSERT_EQ(ps->particleCount(), 40u);
    float spread = 0;
    for (const auto& p : ps->particles()) {
        EXPECT_FLOAT_EQ(p.position.z, -0.5f);
        EXPECT_FLOAT_EQ(p.velocity.z, 0.0f);
        spread = std::max(spread, std::fabs(p.position.x - 1) + std::fabs(p.position.y - 2));
    }
    // A start within 0.3 of the emitter gives |dx| + |dy| of at most about 0.42, so a value above
    // 0.5 takes real movement.
    EXPECT_GT(spread, 0.5f) << "they still fly across the plane";
}

TEST(Materials, ContentCheckNamesMissingMaterialFilesAndTextures) {
    ContentDir dir;
    World w;
    w.content().setRoot(dir.root);
    // The text below names its component by type, so that type has to be registered before
    // BuildText.
    w.content().registry().Add<MeshRenderer>();
    std::vector<LoadError> errors;
    Object* o = w.content().BuildText(
        R"({"name": "Wall", "components": [{"type": "MeshRenderer", "materials": [
             {"asset": "Materials/Laser"}, {"asset": "Materials/Gone"}, {"texture": "Textures/None.png"}]}]})",
        "wall.json", nullptr, errors);
    // Missing files do not stop the build; they are reported by Validate. The message guards
    // against an empty error list before reading its first entry.
    ASSERT_NE(o, nullptr) << (errors.empty() ? "" : errors[0].text());
    Validation v;
    o->GetComponent<MeshRenderer>()->Validate(v);
    // Of the three entries only the first has its file. An assert, because the lines below index
    // both errors.
    ASSERT_EQ(v.errors.size(), 2u);
    // The number in the message is the entry's place in the list, counted from 0.
    EXPECT_NE(v.errors[0].find("materials[1].asset: no material file Materials/Gone.json"), std::string::npos);
    EXPECT_NE(v.errors[1].find("materials[2].texture: no texture file Textures/None.png"), std::string::npos);
}
