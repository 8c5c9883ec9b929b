// The aim controller: press, drag and release into the hero's shot, with slow motion on while
// the pointer is held; a touch on the chest; aiming switched off.
#include <cmath>

#include "HeroFixture.h"
#include "characters/AimController.h"
#include "platform/camera.h"

using namespace herotest;

namespace {
// The test camera: orthographic, half height 5, centred on the origin, on a 1080x1920 screen.
constexpr float kPpu = 1920.0f / 10.0f;
// Maps a world point to pixels at 192 per unit, dropping z: (2, 0) becomes (924, 960). It holds
// only while the camera set up below stays centred on x = y = 0 with half height 5.
engine::Vector2 Screen(Vector3 world) { return {540 + world.x * kPpu, 960 + world.y * kPpu}; }
}  // namespace

class AimRoom : public HeroRoom {
protected:
    void SetUp() override {
        HeroRoom::SetUp();
        engine::Object* cam = world->CreateObject("Main Camera");
        cam->setTag("MainCamera");
        cam->setPosition({0, 0, -10});
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        Ground();
        MakeHero({0, 0, 0});
        aim = world->CreateObject("AimController")->AddComponent<AimController>();
        aim->pointer = world->CreateObject("Pointer");
        // The pointer starts hidden, so finding it active after a press shows that the controller
        // switched it on.
        aim->pointer->SetActive(false);
        aim->lookAtTarget = world->CreateObject("LookAtTarget");
        aim->SetHero(hero);
        aim->ActiveAim();
        input = &engine::Input::Of(*world);
        Frames(1);
    }
    // Read afresh on each call, so it follows the hero if he moves.
    Vector3 Chest() const { return hero->chestPosition(); }
    float Scale() const { return world->time().timeScale; }

    AimController* aim = nullptr;
    engine::Input* input = nullptr;
};

TEST_F(AimRoom, PressDragAndReleaseShootAlongTheLastHeldLineUnderSlowMotion) {
    const engine::Vector2 touch = Screen(Chest() + Vector3{2, 0, 0});
    input->Press(touch);
    Frames(1);
    ASSERT_TRUE(aim->IsAiming());
    EXPECT_FLOAT_EQ(Scale(), Managers::TimeManager::SlowFactor) << "slow motion from the press";
    EXPECT_TRUE(aim->pointer->activeSelf());
    EXPECT_NEAR(aim->anchorPos().x, touch.x - 20, 1e-3f) << "the anchor lies 20 px toward the hero";
    // The pointer sits 0.25 units from the chest along the aim, and its z of -3 brings it nearer
    // the camera at z = -10. The look-at target lies 1.5 units out on the same line.
    EXPECT_NEAR((aim->pointer->position() - (Chest() + Vector3{0.25f, 0, -3})).magnitude(), 0, 1e-4f);
    EXPECT_NEAR((aim->lookAtTarget->position() - (Chest() + Vector3{1.5f, 0, 0})).magnitude(), 0, 1e-4f);

    // Dragging straight up from the anchor turns the aim up, drawn from the next held frame.
    input->Move({aim->anchorPos().x, aim->anchorPos().y + 200});
    Frames(2);
    // The drag keeps the anchor's x, so the line from anchor to finger is exactly vertical
    // although the press was to the right of the hero. Aim is therefore measured from the anchor,
    // not from the chest.
    EXPECT_NEAR((aim->lookAtTarget->position() - (Chest() + Vector3{0, 1.5f, 0})).magnitude(), 0, 1e-4f);
    EXPECT_NEAR(aim->pointer->up().y, 1.0f, 1e-4f);

    input->Release();
    Frames(1);
    EXPECT_FALSE(aim->IsAiming());
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "slow motion ends with the release";
    EXPECT_FALSE(aim->pointer->activeSelf());
    const Vector3 d = hero->GetMoveDirection();
    EXPECT_NEAR(d.x, 0, 1e-5f);
    EXPECT_NEAR(d.y, 1, 1e-5f);
}

TEST_F(AimRoom, PressAndReleaseInPlaceShootTowardTheTouch) {
    const Vector3 target = Chest() + Vector3{3, -0.9f, 0};  // the floor to the right
    input->Press(Screen(target));
    Frames(2);
    input->Release();
    Frames(1);
    // With no drag, the anchor still lies on the line from chest to touch, so anchor to touch
    // gives the same direction: (3, -0.9) normalized, about (0.96, -0.29).
    const Vector3 expected = (target - Chest()).normalized();
    EXPECT_NEAR((hero->GetMoveDirection() - expected).magnitude(), 0, 2e-3f);
    EXPECT_EQ(hero->lastRoutine(), Characters::HeroRoutine::MoveFromGroundToGround);
}

TEST_F(AimRoom, ATouchOnTheChestAimsUpThenNowhereAndNeverGivesNaN) {
    input->Press(Screen(Chest()));
    Frames(1);
    // With no direction from chest to touch there is nothing to shift the anchor along, so the 20
    // px offset is absent.
    EXPECT_EQ(aim->anchorPos().x, Screen(Chest()).x) << "anchored at the touch itself";
    EXPECT_NEAR((aim->pointer->position() - (Chest() + Vector3{0, 0.25f, -3})).magnitude(), 0, 1e-3f)
        << "the press frame aims straight up";
    Frames(1);
    // On the second held frame the finger is still on the anchor, so the drag has no length and
    // the direction is zero instead of a division by zero.
    EXPECT_EQ(aim->anchorDir().x, 0.0f);
    EXPECT_EQ(aim->anchorDir().y, 0.0f);
    EXPECT_TRUE(aim->pointer->position().isFinite());
    input->Release();
    Frames(1);
    EXPECT_TRUE(hero->GetMoveDirection().isFinite());
    EXPECT_EQ(hero->GetMoveDirection(), Vector3{}) << "a zero shot";
    EXPECT_FALSE(hero->isMovingFlag());
}

TEST_F(AimRoom, SwitchedOffAimingIgnoresTheReleaseAndDisableDropsTheHold) {
    const Vector3 before = hero->GetMoveDirection();
    input->Press(Screen(Chest() + Vector3{2, 1, 0}));
    Frames(1);
    // Switched off with the press still held, so the release arrives while the controller ignores
    // input and the hold stays pending.
    aim->active = false;
    input->Release();
    Frames(2);
    EXPECT_TRUE(aim->IsAiming()) << "nothing happens while switched off, not even the release";
    EXPECT_EQ(hero->GetMoveDirection(), before);

    aim->ActiveAim();
    input->Press(Screen(Chest() + Vector3{2, 1, 0}));
    Frames(1);
    aim->DisableAim();
    // Unlike clearing the active flag, DisableAim ends the hold and hides the pointer at once,
    // with no frame in between. The later release then has no hold left to turn into a shot.
    EXPECT_FALSE(aim->IsAiming());
    EXPECT_FALSE(aim->pointer->activeSelf());
    input->Release();
    Frames(1);
    EXPECT_EQ(hero->GetMoveDirection(), before) << "no shot";
    // A release brings the time scale back to 1, but DisableAim does not, so whoever calls it must
    // see to the time scale separately.
    EXPECT_FLOAT_EQ(Scale(), Managers::TimeManager::SlowFactor) << "slow motion stays for the time manager";
}
