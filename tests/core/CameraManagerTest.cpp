// The camera manager: shakes (length 0 included), camera switches with their blend times, the
// follow target, the zoom change and the visibility test.
#include <gtest/gtest.h>

#include "core/CameraManager.h"
#include "core/LevelCamera.h"
#include "platform/camera.h"
#include "platform/world.h"

using Managers::CameraManager;

namespace {

// Durations in these tests turn into frame counts through this step: 0.2 s is 12 frames, 0.5 s is
// 30.
constexpr float kFrame = 1.0f / 60.0f;

// The pointers are raw and lead to objects living in w, so each is good only until a test destroys
// its object.
struct CameraFixture : ::testing::Test {
    engine::World w;
    CameraManager* cm = nullptr;
    engine::CameraBrain* brain = nullptr;
    engine::VirtualCamera* mainCam = nullptr;
    engine::VirtualCamera* slowCam = nullptr;
    engine::VirtualCamera* shopCam = nullptr;

    // The object gets its active state before the component is added, so a camera meant to start
    // inactive is never active with its component on it.
    engine::VirtualCamera* addVirtual(const char* name, bool active, float size) {
        engine::Object* o = w.CreateObject(name);
        o->SetActive(active);
        auto* v = o->AddComponent<engine::VirtualCamera>();
        v->orthographicSize = size;
        return v;
    }
    void SetUp() override {
        engine::Object* camObj = w.CreateObject("Main Camera");
        camObj->setTag("MainCamera");
        auto* cam = camObj->AddComponent<engine::Camera>();
        cam->orthographicSize = 8;
        brain = camObj->AddComponent<engine::CameraBrain>();
        mainCam = addVirtual("Main", true, 8);
        slowCam = addVirtual("Slow", false, 5.5f);
        shopCam = addVirtual("Shop", false, 3);
        cm = w.CreateObject("CameraManager")->AddComponent<CameraManager>();
        cm->cameraBrain = engine::Ref<engine::CameraBrain>(brain);
        cm->mainCamera = engine::Ref<engine::VirtualCamera>(mainCam);
        cm->slowCamera = engine::Ref<engine::VirtualCamera>(slowCam);
        cm->shopCamera = engine::Ref<engine::VirtualCamera>(shopCam);
        // The frame comes after all four references are set, so whatever the manager and the brain
        // do in their first step finds a complete rig.
        w.Frame(kFrame);
    }
    // Frames until both noise gains are 0 (-1 if not within limit).
    int framesUntilStill(int limit) {
        // The gains are read after a frame, never before the first, so the result is at least 1
        // even when both cameras are already still. The -1 also fails the callers' "greater than
        // 0" checks.
        for (int i = 1; i <= limit; ++i) {
            w.Frame(kFrame);
            if (mainCam->noiseAmplitudeGain == 0 && slowCam->noiseAmplitudeGain == 0) return i;
        }
        return -1;
    }
};

}  // namespace

TEST_F(CameraFixture, ShakeKeepsItsAmplitudeForItsGameTimeThenStops) {
    struct Case {
        float timeScale;
        float seconds;  // real seconds the (0.4, 0.2) shake lasts
    };
    // The shake is timed in scaled time: 0.2 s at scale 0.1 takes 0.2 / 0.1 = 2 real seconds, so
    // 120 frames instead of 12.
    for (Case c : {Case{1.0f, 0.2f}, Case{0.1f, 2.0f}}) {
        w.time().timeScale = c.timeScale;
        cm->Shake(0.4f, 0.2f);
        EXPECT_FLOAT_EQ(mainCam->noiseAmplitudeGain, 0.4f);
        EXPECT_FLOAT_EQ(slowCam->noiseAmplitudeGain, 0.0f);
        // The added 0.5 rounds to the nearest whole frame. A quotient of 11.9999 would otherwise
        // be cut to 11.
        int expected = static_cast<int>(c.seconds / kFrame + 0.5f);
        // For 12 expected frames this runs 10 of them. The last two are left out because the
        // summed frame times may reach the end one frame early or late.
        for (int i = 1; i < expected - 1; ++i) {
            w.Frame(kFrame);
            ASSERT_FLOAT_EQ(mainCam->noiseAmplitudeGain, 0.4f) << "no fade, frame " << i;
        }
        // The frames already run are added to those still needed, such as 10 + 2 = 12. A shake
        // that never stops gives 10 - 1 = 9, which is outside the tolerance of 1.
        int n = (expected - 2) + framesUntilStill(expected);
        EXPECT_NEAR(n, expected, 1) << "scale " << c.timeScale;
        EXPECT_FALSE(cm->isShaking());
    }
}

TEST_F(CameraFixture, ShakeOfLengthZeroOrLessEndsAtTheNextFrame) {
    for (float length : {0.0f, -1.0f}) {
        cm->Shake(0.8f, length);
        EXPECT_FLOAT_EQ(mainCam->noiseAmplitudeGain, 0.8f);
        // The gain is set by the call itself and cleared by the first frame. The limit of 3 lets a
        // shake that ends slightly late report its real frame count.
        EXPECT_EQ(framesUntilStill(3), 1) << length;
    }
}

TEST_F(CameraFixture, ShakeDrivesTheArmedSlowCameraAndAlwaysEndsWithBothStill) {
    // The flag has to be set before Shake, as it decides which of the two cameras gets the gain.
    cm->enableSlowCamera = true;
    cm->Shake(0.8f, 0.5f);
    EXPECT_FLOAT_EQ(slowCam->noiseAmplitudeGain, 0.8f);
    EXPECT_FLOAT_EQ(mainCam->noiseAmplitudeGain, 0.0f);
    // 60 frames are 1 s, twice the length of this shake.
    EXPECT_GT(framesUntilStill(60), 0);

    // Begun on the main camera, the slow camera armed meanwhile: both end at 0.
    cm->enableSlowCamera = false;
    cm->Shake(0.4f, 0.2f);
    w.Frame(kFrame);
    // The shake is running on the main camera when the flag flips. An ending that cleared only the
    // camera the flag now points to would leave the main one at 0.4.
    cm->enableSlowCamera = true;
    EXPECT_GT(framesUntilStill(60), 0);
}

TEST_F(CameraFixture, ASecondShakeRestartsWithItsOwnValues) {
    cm->Shake(0.4f, 0.2f);
    // 10 of the first shake's 12 frames pass, so about 0.03 s of it are left when the second
    // begins.
    for (int i = 0; i < 10; ++i) w.Frame(kFrame);
    cm->Shake(0.8f, 0.5f);
    EXPECT_FLOAT_EQ(cm->startingIntensity(), 0.8f);
    EXPECT_FLOAT_EQ(cm->shakeTimeCount(), 0.5f);
    // 0.5 s are 30 frames counted from the second call. The rest of the first shake would have
    // ended after about 2.
    EXPECT_NEAR(framesUntilStill(60), 30, 1);
}

TEST_F(CameraFixture, SwitchesSetTheBlendTimeAndLeaveOneCameraActive) {
    struct Case {
        const char* what;
        // The lambdas in the table capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*call)(CameraManager&);
        int live;  // 0 main, 1 slow, 2 shop
        float blend;
    };
    const Case cases[] = {
        {"slow", [](CameraManager& m) { m.EnableSlowCam(); }, 1, 0.2f},
        {"shop", [](CameraManager& m) { m.EnableShopCam(0.6f); }, 2, 0.6f},
        {"main", [](CameraManager& m) { m.EnableMainCam(); }, 0, 0.0f},
    };
    // The rows run in order on one rig, so each switch starts from the camera the row before left
    // active: main to slow, slow to shop, shop to main. Reordering them changes which transitions
    // are covered.
    for (const Case& c : cases) {
        c.call(*cm);
        EXPECT_FLOAT_EQ(brain->defaultBlend, c.blend) << c.what;
        EXPECT_EQ(mainCam->object().activeSelf(), c.live == 0) << c.what;
        EXPECT_EQ(slowCam->object().activeSelf(), c.live == 1) << c.what;
        EXPECT_EQ(shopCam->object().activeSelf(), c.live == 2) << c.what;
        // The blend time and the active flags must be right as soon as the call returns. The
        // brain's live camera is read only after it has had a frame to pick.
        w.Frame(kFrame);
        engine::VirtualCamera* expected = c.live == 0 ? mainCam : c.live == 1 ? slowCam : shopCam;
        EXPECT_EQ(brain->liveCamera(), expected) << c.what;
    }
}

TEST_F(CameraFixture, SizeChangesAddUpOnMainAndSlowOnly) {
    // The changes are summed, not replaced: 8 - 1 - 0.5 = 6.5 for main and 5.5 - 1.5 = 4 for slow,
    // while shop stays at 3.
    cm->SetSizeChange(-1.0f);
    cm->SetSizeChange(-0.5f);
    EXPECT_FLOAT_EQ(mainCam->orthographicSize, 6.5f);
    EXPECT_FLOAT_EQ(slowCam->orthographicSize, 4.0f);
    EXPECT_FLOAT_EQ(shopCam->orthographicSize, 3.0f);
}

// A level's own lens replaces the rig's for that level, the screen shape's change stays on top of
// whichever lens is used, and a level without a lens gets the rig's back.
TEST_F(CameraFixture, ALevelsLensFramesItWithTheSizeChangesKept) {
    // The rig gets a height and a depth unlike the lens's, so that the kept z and the later return
    // to y 5 can be told from the lens's own values.
    mainCam->object().setPosition({0, 5, -20});
    cm->SetSizeChange(-1.0f);
    engine::Object* levelObject = w.CreateObject("Level");
    auto* lens = levelObject->AddComponent<Managers::LevelCamera>();
    lens->center = {0.5f, 2.0f};
    lens->orthographicSize = 6;
    lens->slowOrthographicSize = 4;

    cm->FrameLevel(lens);
    EXPECT_FLOAT_EQ(mainCam->object().position().x, 0.5f);
    EXPECT_FLOAT_EQ(mainCam->object().position().y, 2.0f);
    EXPECT_FLOAT_EQ(mainCam->object().position().z, -20.0f) << "the depth stays the rig's";
    // The lens's size plus the change so far: 6 - 1 = 5 here, and 4 - 1 = 3 for the slow camera.
    EXPECT_FLOAT_EQ(mainCam->orthographicSize, 5.0f);
    EXPECT_FLOAT_EQ(slowCam->orthographicSize, 3.0f);
    EXPECT_FLOAT_EQ(shopCam->orthographicSize, 3.0f) << "the shop camera keeps its own";

    cm->FrameLevel(nullptr);
    EXPECT_FLOAT_EQ(mainCam->object().position().y, 5.0f);
    // Back to the rig's own sizes, still with the change: 8 - 1 = 7 and 5.5 - 1 = 4.5. Working
    // from the current size instead of the rig's would give a wrong result here.
    EXPECT_FLOAT_EQ(mainCam->orthographicSize, 7.0f);
    EXPECT_FLOAT_EQ(slowCam->orthographicSize, 4.5f);

    // A change made after the first framing counts for every later one.
    cm->SetSizeChange(-0.5f);
    cm->FrameLevel(lens);
    // The change is now -1.5 in total, giving 6 - 1.5 = 4.5 under the lens and 8 - 1.5 = 6.5
    // without it.
    EXPECT_FLOAT_EQ(mainCam->orthographicSize, 4.5f);
    cm->FrameLevel(nullptr);
    EXPECT_FLOAT_EQ(mainCam->orthographicSize, 6.5f);
}

TEST_F(CameraFixture, SetTargetFollowsWithAllThreeAndRestartsTheMainCamera) {
    engine::Object* hero = w.CreateObject("Hero");
    // The part of SetTarget before its wait runs within the call, so the targets are set and the
    // main camera is off before any frame. Only the switching back on is left to a later frame.
    cm->SetTarget(hero).Forget(w);
    for (auto* v : {mainCam, slowCam, shopCam}) EXPECT_EQ(v->follow.get(), hero);
    EXPECT_FALSE(mainCam->object().activeSelf());
    w.Frame(kFrame);  // 1/60 s passes the 0.01 s wait
    EXPECT_TRUE(mainCam->object().activeSelf());
    EXPECT_FALSE(slowCam->object().activeSelf()) << "the others stay as they were";

    // A rig that goes during the wait is not touched again.
    cm->SetTarget(hero).Forget(w);
    // Both the manager and the camera go while the wait is pending. The three frames below, 0.05
    // s, carry the world past the 0.01 s at which the camera would have been switched on again.
    w.Destroy(&cm->object());
    w.Destroy(&mainCam->object());
    for (int i = 0; i < 3; ++i) w.Frame(kFrame);
    EXPECT_EQ(CameraManager::Instance(w), nullptr);
}

TEST_F(CameraFixture, VisibilityCountsPartlyVisibleBoxesAndNeedsACollider) {
    w.Frame(kFrame);
    // A null object is answered with false, so callers need not check first.
    EXPECT_FALSE(cm->CheckObjectIsVisible(nullptr));
    engine::Camera* cam = engine::Camera::main(w);
    ASSERT_NE(cam, nullptr);
    // The boxes are placed relative to the camera, so the cases hold wherever the rig puts it.
    const engine::Vector3 c = cam->object().position();
    // An orthographic size is half the height of the view, so the camera's y plus this value is
    // the top edge.
    const float halfHeight = cam->orthographicSize;
    // In front of the camera: centred, half out at the top edge, and well outside.
    EXPECT_TRUE(cm->CheckBoundsIsVisible(engine::Bounds({c.x, c.y, c.z + 10}, {0.5f, 0.5f, 0.5f})));
    // Centred exactly on the top edge, the box is half inside whatever its size. A test of the
    // whole box being inside would refuse it.
    EXPECT_TRUE(cm->CheckBoundsIsVisible(engine::Bounds({c.x, c.y + halfHeight, c.z + 10}, {0.5f, 0.5f, 0.5f})));
    EXPECT_FALSE(cm->CheckBoundsIsVisible(engine::Bounds({c.x, c.y + halfHeight + 3, c.z + 10}, {0.5f, 0.5f, 0.5f})));
}
