// The brain's choice of the live camera, blends over time, follow and noise shakes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera.h"
#include "platform/screen.h"
#include "platform/world.h"

using namespace engine;

namespace {

// Steps a world at a fixed 60 frames a second and checks which virtual camera the brain holds live
// and where the real camera ends up. Rig places A at x 0 and an inactive B at x 10, so the real
// camera's x shows how far a blend has come. The tests change settings or switch objects on and
// off, run frames, and only then read the result.
constexpr float kFrame = 1.0f / 60.0f;

struct Rig {
    World w;
    Camera* cam;
    CameraBrain* brain;
    VirtualCamera* a;
    VirtualCamera* b;
    Rig() {
        w.AddSystem<Screen>(1080, 1920);
        Object* o = w.CreateObject("Main Camera");
        o->setTag("MainCamera");
        cam = o->AddComponent<Camera>();
        brain = o->AddComponent<CameraBrain>();
        // With a linear blend, half the time means half the way, which the expected positions at
        // half time rely on.
        brain->blendStyle = BlendStyle::Linear;
        a = vcam("A", {0, 0, -10}, 5);
        b = vcam("B", {10, 0, -10}, 3);
        b->object().SetActive(false);
        // Lets the brain settle on A, so that what a test does next is a switch away from a live
        // camera and not the first choice.
        frames(2);
    }
    VirtualCamera* vcam(const char* name, Vector3 p, float size) {
        Object* o = w.CreateObject(name);
        o->setPosition(p);
        auto* v = o->AddComponent<VirtualCamera>();
        v->orthographicSize = size;
        return v;
    }
    // Each frame advances the same fixed step, so 60 frames make one second of blending whatever
    // the speed of the machine.
    void frames(int n) {
        for (int i = 0; i < n; ++i) w.Frame(kFrame);
    }
    float x() const { return cam->object().position().x; }
};

}  // namespace

TEST(CameraRig, BlendsFromLiveToNewlyActivatedOverTheBlendTimeSetBeforeTheSwitch) {
    Rig r;
    EXPECT_EQ(r.brain->liveCamera(), r.a);
    EXPECT_FLOAT_EQ(r.x(), 0);
    r.brain->defaultBlend = 1;
    r.b->object().SetActive(true);
    r.frames(1);
    // Changing the time during the blend does not change the running blend.
    r.brain->defaultBlend = 10;
    EXPECT_EQ(r.brain->liveCamera(), r.b);
    EXPECT_TRUE(r.brain->isBlending());
    r.frames(29);  // 30 frames: half way
    // Half of the one second blend: x is halfway from 0 to 10 and the size halfway from 5 to 3.
    // Had the new time of 10 taken over, x would be near 0.5.
    EXPECT_NEAR(r.x(), 5, 1e-3);
    EXPECT_NEAR(r.cam->orthographicSize, 4, 1e-3);
    r.frames(30);
    EXPECT_NEAR(r.x(), 10, 1e-4);
    EXPECT_NEAR(r.cam->orthographicSize, 3, 1e-4);
    EXPECT_FALSE(r.brain->isBlending());
}

TEST(CameraRig, ZeroBlendCutsInTheSwitchFrame) {
    Rig r;
    r.brain->defaultBlend = 0;
    r.a->object().SetActive(false);
    r.b->object().SetActive(true);
    r.frames(1);
    EXPECT_FLOAT_EQ(r.x(), 10);
    EXPECT_FLOAT_EQ(r.cam->orthographicSize, 3);
    EXPECT_FALSE(r.brain->isBlending());
}

// A stays active while B is switched on, so it is the later activation that decides and not which
// one is active.
TEST(CameraRig, MostRecentlyActivatedActiveCameraIsLive) {
    Rig r;
    r.brain->defaultBlend = 0;
    r.b->object().SetActive(true);
    r.frames(1);
    EXPECT_EQ(r.brain->liveCamera(), r.b);
    // Restarting A (off, then on) makes it the most recent again.
    r.a->object().SetActive(false);
    r.a->object().SetActive(true);
    r.frames(1);
    EXPECT_EQ(r.brain->liveCamera(), r.a);
    EXPECT_FLOAT_EQ(r.x(), 0);
    // B was never switched off, so it takes over again without a new activation.
    r.a->object().SetActive(false);
    r.frames(1);
    EXPECT_EQ(r.brain->liveCamera(), r.b);
    // None active: the camera stays where it was.
    r.b->object().SetActive(false);
    r.frames(1);
    EXPECT_EQ(r.brain->liveCamera(), nullptr);
    EXPECT_FLOAT_EQ(r.x(), 10);
}

TEST(CameraRig, SwitchDuringABlendStartsFromWhereTheCameraIs) {
    Rig r;
    r.brain->defaultBlend = 1;
    r.b->object().SetActive(true);
    r.frames(30);
    float mid = r.x();
    EXPECT_NEAR(mid, 5, 1e-3);
    r.b->object().SetActive(false);  // back to A, from the middle
    r.frames(30);
    // The way back starts at 5 and takes a full second, so half a second leaves 2.5. A blend
    // starting from B's own place at 10 would give 5.
    EXPECT_NEAR(r.x(), mid * 0.5f, 1e-3);
}

// The followed position is the target's plus the offset, (2, 3, 0) + (0, 1, -10) = (2, 4, -10). It
// replaces the virtual camera's own position and is reached within one frame.
TEST(CameraRig, FollowsTheTargetWithItsOffset) {
    Rig r;
    Object* hero = r.w.CreateObject("Hero");
    hero->setPosition({2, 3, 0});
    r.a->follow = Ref<Object>(hero);
    r.a->followOffset = {0, 1, -10};
    r.frames(1);
    EXPECT_FLOAT_EQ(r.x(), 2);
    EXPECT_FLOAT_EQ(r.cam->object().position().y, 4);
    hero->setPosition({-1, 0, 0});
    r.frames(1);
    EXPECT_FLOAT_EQ(r.x(), -1);
    EXPECT_FLOAT_EQ(r.cam->object().position().z, -10);
}

// Amplitude 1 times gain 0.4 bounds the offset on x and y, while z must not move. The lower bound
// and the count of moved frames make sure that there is a shake at all and that it keeps changing.
TEST(CameraRig, NoiseShakesWithinTheGainAndStopsExactlyAtZero) {
    Rig r;
    r.a->noiseAmplitude = 1;
    r.a->noiseAmplitudeGain = 0.4f;
    float maxOffset = 0;
    int moved = 0;
    Vector3 last = r.cam->object().position();
    for (int i = 0; i < 60; ++i) {
        r.frames(1);
        Vector3 p = r.cam->object().position();
        maxOffset = std::max({maxOffset, std::fabs(p.x), std::fabs(p.y)});
        if (!(p == last)) ++moved;
        last = p;
        EXPECT_FLOAT_EQ(p.z, -10);
    }
    EXPECT_LE(maxOffset, 0.4f + 1e-5f);
    EXPECT_GT(maxOffset, 0.05f);
    EXPECT_GT(moved, 50);
    r.a->noiseAmplitudeGain = 0;
    r.frames(1);
    // Compared exactly: the shake must not add up in the camera's position, or a remainder would
    // stay once the gain is zero.
    EXPECT_EQ(r.cam->object().position(), Vector3(0, 0, -10));
}
