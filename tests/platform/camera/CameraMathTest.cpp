// Screen, viewport and world conversions and the view test, all headless.
#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/screen.h"
#include "platform/world.h"

using namespace engine;

namespace {

// Checks camera conversions against positions worked out by hand, then the visibility test and the
// choice of the main camera. CameraWorld sets up a screen of a given pixel size and a tagged
// camera at (0, 2, -10) with a half height of 6, and the expected numbers follow from those
// values. ExpectVec compares each component within a tolerance, since the conversions round.
void ExpectVec(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The world owns the camera; cam just points to it. The projection is left at its default, and the
// orthographic test and the bounds test rely on that.
struct CameraWorld {
    World w;
    Camera* cam;
    CameraWorld(int width = 1080, int height = 1920) {
        w.AddSystem<Screen>(width, height);
        Object* o = w.CreateObject("Main Camera");
        o->setTag("MainCamera");
        o->setPosition({0, 2, -10});
        cam = o->AddComponent<Camera>();
        cam->orthographicSize = 6;
    }
};

}  // namespace

// Screen z is the distance in front of the camera, so world z 5 seen from -10 gives 15. In the
// last row x is half the half width, 540 + 270 = 810, and y is 3 of 6 units above the camera, 960
// + 480 = 1440.
TEST(CameraMath, OrthographicScreenAndWorldAgree) {
    CameraWorld cw;  // half height 6, half width 6 * 1080 / 1920 = 3.375
    struct Case {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {{0, 2, 0}, {540, 960, 10}},
        {{3.375f, 8, 0}, {1080, 1920, 10}},
        {{-3.375f, -4, 0}, {0, 0, 10}},
        {{1.6875f, 5, 5}, {810, 1440, 15}},
    };
    for (const Case& c : cases) {
        // Pixels run up to 1920, so their tolerance is wider than the one for world units.
        ExpectVec(cw.cam->WorldToScreenPoint(c.world), c.screen, 0.05f);
        ExpectVec(cw.cam->ScreenToWorldPoint(c.screen), c.world);
    }
    // The aim code takes x and y at the near plane distance: the same x, y as any depth.
    Vector3 nearPoint = cw.cam->ScreenToWorldPoint({270, 480, cw.cam->nearClipPlane});
    // Pixel 270 lies halfway from the centre to the left edge, giving -3.375 / 2, and 480 lies 3
    // units below the camera's y of 2.
    ExpectVec(nearPoint, {-1.6875f, -1, -10 + cw.cam->nearClipPlane});
    EXPECT_EQ(Camera::main(cw.w), cw.cam);
}

// Only the round trip is checked, so no world position has to be worked out for the turned camera.
// The depths differ because in perspective they also change x and y.
TEST(CameraMath, TurnedAndPerspectiveCamerasRoundTrip) {
    CameraWorld cw(720, 1280);
    cw.cam->object().setEulerAngles({10, 30, 5});
    for (bool ortho : {true, false}) {
        cw.cam->orthographic = ortho;
        for (Vector3 s : {Vector3{0, 0, 3}, Vector3{720, 1280, 20}, Vector3{100, 900, 7.5f}}) {
            Vector3 world = cw.cam->ScreenToWorldPoint(s);
            ExpectVec(cw.cam->WorldToScreenPoint(world), s, 0.02f);
        }
    }
    // A ray through the centre runs along the camera's forward axis.
    cw.cam->orthographic = true;
    Ray r = cw.cam->ScreenPointToRay({360, 640});
    ExpectVec(r.direction, cw.cam->object().forward());
}

// Bounds takes a centre and a full size. The box at 3.9 starts at 3.4, past the edge at 3.375,
// while the one at -4.4 reaches up to -3.9 and counts. Touching the edge is enough, as the flat
// box shows.
TEST(CameraMath, BoundsInViewCountsPartlyVisible) {
    CameraWorld cw;  // view: x in [-3.375, 3.375], y in [-4, 8], z from -9.7 to 990
    struct Case {
        const char* what;
        Bounds box;
        bool visible;
    } cases[] = {
        {"inside", Bounds({0, 0, 0}, {1, 1, 1}), true},
        {"half over the right edge", Bounds({3.375f, 0, 0}, {1, 1, 1}), true},
        {"just past the right edge", Bounds({3.9f, 0, 0}, {1, 1, 1}), false},
        {"past the left edge", Bounds({-5, 0, 0}, {1, 1, 1}), false},
        {"above the top", Bounds({0, 8.6f, 0}, {1, 1, 1}), false},
        {"crossing the bottom", Bounds({0, -4.4f, 0}, {1, 1, 1}), true},
        {"behind the camera", Bounds({0, 2, -12}, {1, 1, 1}), false},
        {"beyond the far plane", Bounds({0, 2, 1200}, {1, 1, 1}), false},
        {"flat box on the edge", Bounds({-3.375f, 0, 0}, {0, 0, 0}), true},
    };
    for (const Case& c : cases) EXPECT_EQ(cw.cam->IsVisible(c.box), c.visible) << c.what;
}

// The tag wins over creation order, an untagged camera serves as fallback, and inactive cameras do
// not count.
TEST(CameraMath, MainCameraPrefersTheTaggedOne) {
    World w;
    Object* a = w.CreateObject("A");
    Camera* ca = a->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(w), ca);
    Object* b = w.CreateObject("B");
    b->setTag("MainCamera");
    Camera* cb = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(w), cb);
    b->SetActive(false);
    EXPECT_EQ(Camera::main(w), ca);
    a->SetActive(false);
    EXPECT_EQ(Camera::main(w), nullptr);
}
