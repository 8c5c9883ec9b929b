// The look test scene drawn offscreen: not blank, and the figures, their outlines, the rope and
// the particle burst show where the camera maths puts them.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "GlFixture.h"
#include "platform/draw2d.h"
#include "platform/render.h"
#include "platform/render/render_system.h"

// Mesa and SDL keep allocations that leak checking cannot attribute; GL tests run without it.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

using namespace engine;
using namespace render_test;

namespace {

constexpr int kW = 540, kH = 960;

bool reddish(Pixel p) { return p.r > p.g + 60 && p.r > p.b + 60; }
bool bluish(Pixel p) { return p.b > p.r + 60 && p.b > p.g + 40; }
bool dark(Pixel p) { return p.r < 50 && p.g < 50 && p.b < 50; }

class LookScene : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = OpenGl(w, kW, kH, error);
        if (!window) GTEST_SKIP() << "no OpenGL context here: " << error;
        root = LoadLookScene(w);
        ASSERT_NE(root, nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            w.Frame(1.0f / 60.0f);
            window->Present();
        }
    }
    // A box of one colour in the scene.
    Object* box(const char* name, Vector3 at, Vector3 scale, Color color, bool unlit) {
        Object* o = w.CreateObject(name, root);
        o->setPosition(at);
        o->setLocalScale(scale);
        auto m = std::make_shared<Material>();
        m->color = color;
        m->unlit = unlit;
        o->AddComponent<MeshRenderer>()->setSharedMaterial(m);
        return o;
    }
    World w;
    std::unique_ptr<Window> window;
    Object* root = nullptr;
};

}  // namespace

TEST_F(LookScene, ScreenshotIsNotBlankAndShowsTheFiguresWhereTheCameraSays) {
    frames(3);
    // TETHER_SHOT_DIR keeps the picture for a look by eye.
    if (const char* dir = std::getenv("TETHER_SHOT_DIR")) {
        std::string err;
        EXPECT_TRUE(window->WriteScreenshot(std::string(dir) + "/LookTest.png", err)) << err;
    }
    Frame f = Grab(*window);
    ASSERT_EQ(f.width, kW);
    ASSERT_EQ(f.height, kH);
    std::set<int> colours;
    for (int y = 0; y < kH; y += 7)
        for (int x = 0; x < kW; x += 7) {
            Pixel p = f.at(x, y);
            colours.insert((p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16));
        }
    EXPECT_GT(colours.size(), 12u) << "the frame looks blank";

    Object* a = root->Find("FigureA/Body");
    Object* b = root->Find("FigureB/Body");
    Vector2 pa = ScreenOf(w, a->position()), pb = ScreenOf(w, b->position());
    // At 540 x 960 on an orthographic size of 6, one unit is 80 pixels.
    EXPECT_NEAR(pa.x, 270 + (-0.8f) * 80, 0.5f);
    EXPECT_TRUE(reddish(f.at(int(pa.x), int(pa.y)))) << "figure A missing at " << pa.x << "," << pa.y;
    EXPECT_TRUE(bluish(f.at(int(pb.x), int(pb.y)))) << "figure B missing at " << pb.x << "," << pb.y;
    // Neither colour where the other figure stands.
    EXPECT_FALSE(reddish(f.at(int(pb.x), int(pb.y))));
    EXPECT_FALSE(bluish(f.at(int(pa.x), int(pa.y))));
    // The head borrows the body's material.
    Vector2 head = ScreenOf(w, root->Find("FigureA/Head")->position());
    EXPECT_TRUE(reddish(f.at(int(head.x), int(head.y))));

    // The rope is bright where its points are.
    auto* rope = root->Find("Rope")->GetComponent<LineRenderer>();
    Vector2 pr = ScreenOf(w, (rope->GetPosition(2) + rope->GetPosition(3)) * 0.5f);
    Pixel rp = f.at(int(pr.x), int(pr.y));
    EXPECT_GT(std::min({rp.r, rp.g, rp.b}), 200) << "rope missing at " << pr.x << "," << pr.y;

    // Orange particles around the burst.
    Vector2 pc = ScreenOf(w, root->Find("Burst")->position());
    int orange = 0;
    for (int y = -60; y <= 60; y += 2)
        for (int x = -60; x <= 60; x += 2) {
            Pixel p = f.at(int(pc.x) + x, int(pc.y) + y);
            if (p.r > 200 && p.g > 100 && p.g < 210 && p.b < 120) ++orange;
        }
    EXPECT_GT(orange, 10);
}

TEST_F(LookScene, OutlineRimsTheFigureAndGoesWithTheComponent) {
    auto* outline = root->Find("FigureA")->GetComponent<Outline>();
    outline->outlineWidth = 3;  // 12 pixels of a 1080 screen: 6 here
    frames(2);
    Object* body = root->Find("FigureA/Body");
    // The capsule's right edge: radius 0.5 x scale 0.55 = 0.275 units = 22 pixels from its centre.
    Vector2 c = ScreenOf(w, body->position());
    int rimX = int(c.x + 22 + 3), rimY = int(c.y);
    Frame on = Grab(*window);
    EXPECT_TRUE(dark(on.at(rimX, rimY))) << "no rim at " << rimX;
    EXPECT_TRUE(reddish(on.at(int(c.x + 15), rimY))) << "the rim covers the figure";
    EXPECT_FALSE(dark(on.at(rimX + 12, rimY))) << "the rim is too wide";

    outline->setEnabled(false);
    frames(1);
    Frame off = Grab(*window);
    EXPECT_FALSE(dark(off.at(rimX, rimY)));
}

TEST_F(LookScene, VisiblePartsOnlyHidesTheRimBehindOtherGeometry) {
    auto* outline = root->Find("FigureA")->GetComponent<Outline>();
    outline->outlineWidth = 3;
    // A wall in front of the figure's right half, in a plain colour.
    box("Screen", root->Find("FigureA/Body")->position() + Vector3{0.6f, 0, -1}, {1, 3, 0.2f}, Color(0, 1, 0, 1), true);
    frames(2);
    Vector2 c = ScreenOf(w, root->Find("FigureA/Body")->position());
    int rimX = int(c.x + 22 + 3), rimY = int(c.y);
    Pixel p = Grab(*window).at(rimX, rimY);
    EXPECT_TRUE(p.g > 200 && p.r < 60) << "rim drawn over the wall: " << p.r << "," << p.g << "," << p.b;

    outline->outlineMode = OutlineMode::OutlineAll;
    frames(1);
    EXPECT_TRUE(dark(Grab(*window).at(rimX, rimY))) << "OutlineAll draws through";
}

TEST_F(LookScene, OverlayTextAndMasksDrawOverTheWorld) {
    auto* overlay = w.system<Overlay2D>();
    ASSERT_NE(overlay, nullptr);
    // Coordinates are logical pixels; the logical screen here is the frame size.
    DrawCommand panel;
    panel.rect = {20, 20, 200, 100};
    panel.color = Color(0, 0, 0, 1);
    overlay->Add(panel);
    DrawCommand text;
    text.kind = DrawCommand::Text;
    text.rect = {20, 20, 200, 100};
    text.text = "关卡 12";
    text.fontSize = 48;
    text.color = Color(1, 1, 1, 1);
    overlay->Add(text);
    // A hole: an ellipse mask, then a red cover everywhere outside it.
    DrawCommand mask;
    mask.rect = {300, 700, 200, 200};
    mask.ellipse = true;
    mask.color = Color(0, 0, 0, 0);
    mask.stencil = StencilMode::WriteMask;
    overlay->Add(mask);
    DrawCommand cover;
    cover.rect = {260, 660, 280, 280};
    cover.color = Color(1, 0, 0, 1);
    cover.stencil = StencilMode::Outside;
    cover.stencilDepth = 1;
    overlay->Add(cover);
    frames(1);
    Frame f = Grab(*window);
    int white = 0;
    for (int y = 20; y < 120; ++y)
        for (int x = 20; x < 220; ++x)
            if (f.at(x, y).r > 200) ++white;
    EXPECT_GT(white, 150) << "no text drawn";
    EXPECT_LT(white, 200 * 100 / 2);
    EXPECT_TRUE(reddish(f.at(265, 665))) << "cover outside the hole";
    EXPECT_FALSE(reddish(f.at(400, 800))) << "the hole is covered";
}

// Quads in a row that share their texture go out as one draw, still blended in list order; a
// mask between them splits the run and still clips what follows it.
TEST_F(LookScene, OverlayQuadsInARowBlendInListOrderAndMasksStillClip) {
    auto* overlay = w.system<Overlay2D>();
    ASSERT_NE(overlay, nullptr);
    auto quad = [&](Rect r, Color c, StencilMode stencil = StencilMode::None, int depth = 0) {
        DrawCommand q;
        q.rect = r;
        q.color = c;
        q.stencil = stencil;
        q.stencilDepth = depth;
        overlay->Add(q);
    };
    auto strip = [&] {
        quad({20, 20, 100, 100}, Color(1, 0, 0, 1));
        quad({60, 20, 100, 100}, Color(0, 1, 0, 0.5f));
        quad({100, 20, 100, 100}, Color(0, 0, 1, 0.5f));
    };
    strip();
    frames(1);
    const int draws = window->lastDrawCalls();
    Frame f = Grab(*window);
    // Red, then green half over it, then blue half over both.
    struct Case {
        int x;
        Pixel expected;
    } cases[] = {{40, {255, 0, 0}}, {80, {128, 128, 0}}, {110, {64, 64, 128}}, {180, {-1, -1, -1}}};
    for (const Case& c : cases) {
        const Pixel p = f.at(c.x, 70);
        if (c.expected.r < 0) {
            EXPECT_GT(p.b, p.r + 40) << "blue over the world at " << c.x;
            continue;
        }
        EXPECT_NEAR(p.r, c.expected.r, 12) << c.x;
        EXPECT_NEAR(p.g, c.expected.g, 12) << c.x;
        EXPECT_NEAR(p.b, c.expected.b, 12) << c.x;
    }

    // Ten more quads of the same kind cost no draw; a mask and what it clips do.
    strip();
    for (int i = 0; i < 10; ++i) quad({300.0f + 10 * i, 300, 8, 8}, Color(1, 1, 1, 1));
    frames(1);
    EXPECT_EQ(window->lastDrawCalls(), draws);
    strip();
    DrawCommand mask;
    mask.rect = {300, 700, 100, 100};
    mask.color = Color(0, 0, 0, 0);
    mask.stencil = StencilMode::WriteMask;
    overlay->Add(mask);
    quad({250, 650, 200, 200}, Color(1, 0, 0, 1), StencilMode::Inside, 1);
    frames(1);
    EXPECT_GT(window->lastDrawCalls(), draws);
    f = Grab(*window);
    EXPECT_TRUE(reddish(f.at(350, 750))) << "inside the mask";
    EXPECT_FALSE(reddish(f.at(270, 670))) << "outside the mask";
}

TEST_F(LookScene, ARopeWithNoPointsDrawsNothingAndSharesItsFileMaterial) {
    auto* rope = root->Find("Rope")->GetComponent<LineRenderer>();
    Vector2 pr = ScreenOf(w, (rope->GetPosition(2) + rope->GetPosition(3)) * 0.5f);
    rope->setPositionCount(0);
    frames(1);
    Pixel p = Grab(*window).at(int(pr.x), int(pr.y));
    EXPECT_LT(std::min({p.r, p.g, p.b}), 200) << "a rope with no points still shows";
    // The rope's material is the shared file material: a scroll reaches every user of it.
    MaterialHandle shared = MaterialLibrary::Of(w).Get("Materials/LookRope");
    EXPECT_EQ(rope->sharedMaterial(), shared);
}

// A lit box seen face on shows its depth at the edges: lighter along the top (and the key's left
// side), darker along the bottom and the right. An unlit one, like the far background, stays flat.
TEST_F(LookScene, LitBoxEdgesShadeAsRoundedAndUnlitOnesStayFlat) {
    const Color grey(0.5f, 0.5f, 0.5f, 1);
    Object* lit = box("LitBox", {-1.5f, 6.5f, -2}, {2, 1, 0.5f}, grey, false);
    Object* flat = box("FlatBox", {1.5f, 6.5f, -2}, {2, 1, 0.5f}, grey, true);
    frames(2);
    Frame f = Grab(*window);
    auto brightness = [&](Object* o, float dx, float dy) {  // of a grey: its green
        // dx, dy: pixels from the centre; the box is 160 x 80 pixels here (80 to a unit).
        Vector2 c = ScreenOf(w, o->position());
        return f.at(int(c.x + dx), int(c.y + dy)).g;
    };
    const int centre = brightness(lit, 0, 0);
    EXPECT_GT(brightness(lit, 0, 38), centre + 15) << "top edge";
    EXPECT_LT(brightness(lit, 0, -38), centre - 15) << "bottom edge";
    EXPECT_LT(brightness(lit, 78, 0), centre - 10) << "right edge";
    EXPECT_GT(brightness(lit, -78, 0), centre) << "left edge";
    EXPECT_EQ(brightness(lit, 0, 20), centre) << "the face away from its edges is flat";
    EXPECT_EQ(brightness(flat, 0, 38), brightness(flat, 0, 0));
    EXPECT_EQ(brightness(flat, 78, 0), brightness(flat, 0, 0));
}

// Spheres and capsules are drawn as impostors (one quad each, the surface worked out per pixel);
// drawn as meshes instead, the same parts give the same picture but for the meshes' facets along
// the outlines: placed, stretched, turned, mirrored, tipped toward the camera, crossing each other
// and half behind a wall (the depth per pixel), with their rims.
TEST_F(LookScene, RoundPartsAsImpostorsMatchTheirMeshes) {
    for (const char* name : {"Room", "FigureA", "FigureB", "Rope", "Burst"}) root->Find(name)->SetActive(false);
    Object* figure = w.CreateObject("Figure", root);
    figure->AddComponent<Outline>()->outlineWidth = 2;  // 4 pixels here
    auto part = [&](PrimitiveType p, Vector3 at, Vector3 scale, Vector3 turn, Color c) {
        Object* o = w.CreateObject("Part", figure);
        o->setPosition(at);
        o->setLocalScale(scale);
        o->setLocalRotation(Quaternion::Euler(turn));
        auto* r = o->AddComponent<MeshRenderer>();
        r->primitive = p;
        auto m = std::make_shared<Material>();
        m->color = c;
        r->setSharedMaterial(m);
    };
    const Color skin(0.9f, 0.7f, 0.5f, 1), cloth(0.8f, 0.2f, 0.2f, 1);
    part(PrimitiveType::Sphere, {0, 5, 0}, {1.2f, 0.9f, 1}, {0, 0, 30}, skin);
    part(PrimitiveType::Capsule, {0.4f, 4.2f, 0.2f}, {0.35f, 0.8f, 0.35f}, {20, 0, 50}, cloth);
    part(PrimitiveType::Sphere, {-1.5f, 2, 0}, {-0.8f, 0.8f, 0.8f}, {0, 0, 0}, skin);
    part(PrimitiveType::Capsule, {1.5f, 1, 0}, {0.5f, 0.7f, 0.5f}, {80, 0, 0}, cloth);
    part(PrimitiveType::Capsule, {0, -1.5f, 0}, {0.4f, 1.2f, 0.4f}, {0, 0, 90}, cloth);
    box("Wall", {0.9f, 3.6f, -1}, {1, 0.8f, 0.2f}, Color(0, 1, 0, 1), true);

    auto* render = w.system<RenderSystem>();
    ASSERT_NE(render, nullptr);
    const char* dir = std::getenv("TETHER_SHOT_DIR");
    std::string err;
    render->setImpostors(false);
    frames(1);
    Frame meshes = Grab(*window);
    if (dir) {
        EXPECT_TRUE(window->WriteScreenshot(std::string(dir) + "/RoundMeshes.png", err)) << err;
    }
    render->setImpostors(true);
    frames(1);
    Frame impostors = Grab(*window);
    if (dir) {
        EXPECT_TRUE(window->WriteScreenshot(std::string(dir) + "/RoundImpostors.png", err)) << err;
    }

    const Pixel sky = meshes.at(5, kH - 5);
    // Alike: within a quarter of the rim's contrast to the sky, one step of 4x multisampling.
    auto near = [](Pixel a, Pixel b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= 64;
    };
    // A pixel differs when nothing within two pixels of it in the other frame is like it: the
    // outlines' smoothed edges may lie a pixel apart (the meshes' are polygons).
    auto unlike = [&](const Frame& a, const Frame& b, int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (near(a.at(x, y), b.at(x + dx, y + dy))) return false;
        return true;
    };
    int drawnMeshes = 0, drawnImpostors = 0, differing = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            drawnMeshes += !near(meshes.at(x, y), sky);
            drawnImpostors += !near(impostors.at(x, y), sky);
            differing += unlike(meshes, impostors, x, y) || unlike(impostors, meshes, x, y);
        }
    ASSERT_GT(drawnMeshes, 20000);
    EXPECT_NEAR(drawnImpostors, drawnMeshes, drawnMeshes / 25);
    EXPECT_LT(differing, drawnMeshes / 100) << "impostors and meshes differ in " << differing << " pixels";
    // The wall hides the part behind it and its rim (outlines show the visible parts only).
    Vector2 wall = ScreenOf(w, {0.9f, 3.6f, -1});
    for (int dx : {-30, 0, 30}) EXPECT_TRUE(impostors.at(int(wall.x) + dx, int(wall.y)).g > 200);
}
