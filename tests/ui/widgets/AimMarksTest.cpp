// The held aim's look: the marks tell a move, an attack and a release that starts no run apart,
// from the same plan the release acts on, and go with the hold; the ring follows the finger and
// the slowed-time frame fades in and out on real time.
#include "characters/HeroFixture.h"
#include "characters/AimController.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "ui/widgets/AimCue.h"
#include "ui/widgets/AimMarks.h"

using namespace herotest;
using Kind = Ui::AimMarks::Kind;

namespace {

class AimLook : public HeroRoom {
protected:
    void SetUp() override {
        HeroRoom::SetUp();
        Camera();  // the whole test room: half height 12 about y 3
        engine::Object* a = world->CreateObject("AimController");
        aim = a->AddComponent<AimController>();
        aim->pointer = world->CreateObject("Pointer", a);
        aim->lookAtTarget = world->CreateObject("LookAtTarget", a);
        aim->noRunMark = world->CreateObject("NoRunMark", a);
        marks = a->AddComponent<Ui::AimMarks>();
        marks->trail = world->CreateObject("Trail", a)->AddComponent<engine::LineRenderer>();
        marks->moveMark = world->CreateObject("MoveMark", a);
        marks->attackMark = world->CreateObject("AttackMark", a);

        engine::Object* ui = world->CreateObject("UI");
        ui->AddComponent<engine::Canvas>();
        engine::Object* c = world->CreateObject("AimCue", ui);
        c->AddComponent<engine::RectTransform>();
        cue = c->AddComponent<Ui::AimCue>();
        engine::Object* f = world->CreateObject("Finger", c);
        cue->finger = f->AddComponent<engine::RectTransform>();
        engine::Object* s = world->CreateObject("SlowFrame", c);
        s->AddComponent<engine::RectTransform>();
        cue->slowFrame = s->AddComponent<engine::CanvasGroup>();
        input = &engine::Input::Of(*world);
    }
    // Screen pixels of a world point for the camera above (1080x1920, half height 12 at y 3).
    engine::Vector2 Screen(Vector3 p) const {
        const float ppu = 1920.0f / 24.0f;
        return {540 + p.x * ppu, 960 + (p.y - 3) * ppu};
    }
    // Holds the aim from the chest toward a world point: a press beside the chest, then the
    // finger dragged so that it lies that way from the hold's anchor (the aim's direction).
    void HoldToward(Vector3 target) {
        const Vector3 chest = hero->chestPosition();
        const Vector3 d = (target - chest).normalized();
        if (!aim->IsAiming()) {
            input->Press(Screen(chest + d));
            Frames(1);
        }
        input->Move(aim->anchorPos() + engine::Vector2{d.x, d.y} * 300.0f);
        Frames(2);
    }
    Vector3 TrailEnd() const { return marks->trail->GetPosition(1); }

    AimController* aim = nullptr;
    Ui::AimMarks* marks = nullptr;
    Ui::AimCue* cue = nullptr;
    engine::Input* input = nullptr;
};

}  // namespace

TEST_F(AimLook, TheMarksSayMoveAttackOrNoRunAndLeaveWithTheHold) {
    Ground();
    Box("WallLow", {-5.5f, 2.5f, 0}, {1, 5, 2});
    Box("WallHigh", {-5.5f, 7.5f, 0}, {1, 5, 2});
    Box("WallRight", {5.5f, 5, 0}, {1, 10, 2});  // an attack from a wall needs one to go to
    engine::Object* enemy = Target("Enemy", {3, 0.8f, 0});
    MakeHero({-4.78f, 3, 0}, PlaceType::Wall, true);
    aim->SetHero(hero);
    aim->ActiveAim();
    Frames(1);
    EXPECT_EQ(marks->shown(), Kind::None);

    // Down to the ground: a move, the ring where the web meets the ground, in front of the room.
    HoldToward(hero->chestPosition() + Vector3{2, -3, 0});
    ASSERT_TRUE(aim->shotPlan().runs());
    ASSERT_FALSE(aim->shotPlan().attack);
    EXPECT_EQ(marks->shown(), Kind::Move);
    EXPECT_TRUE(marks->moveMark->activeSelf());
    EXPECT_FALSE(marks->attackMark->activeSelf());
    EXPECT_NEAR(marks->moveMark->position().x, aim->shotPlan().point.x, 1e-4f);
    EXPECT_NEAR(marks->moveMark->position().y, aim->shotPlan().point.y, 1e-4f);
    EXPECT_FLOAT_EQ(marks->moveMark->position().z, AimController::MarkDepth);
    ASSERT_EQ(marks->trail->positionCount(), 2);
    EXPECT_NEAR(TrailEnd().y, aim->shotPlan().point.y, 1e-4f);
    EXPECT_EQ(marks->trail->startColor, marks->moveColor);

    // Across at the enemy's body: an attack, the crosshair on the enemy rather than on the
    // surface behind it.
    HoldToward({3, 0.8f, 0});
    ASSERT_TRUE(aim->shotPlan().runs());
    ASSERT_TRUE(aim->shotPlan().attack) << "the enemy is on the line and in view";
    EXPECT_EQ(marks->shown(), Kind::Attack);
    EXPECT_TRUE(marks->attackMark->activeSelf());
    EXPECT_FALSE(marks->moveMark->activeSelf());
    EXPECT_NEAR(marks->attackMark->position().x, enemy->position().x, 1e-3f);
    EXPECT_EQ(marks->trail->startColor, marks->attackColor);

    // Up onto the block above his own: no run; neither mark, the trail grey to the point (where
    // the aim's own no-run mark stands).
    HoldToward({-5, 6.5f, 0});
    ASSERT_EQ(aim->shotPlan().outcome, Characters::ShotPlan::Outcome::NoRun);
    EXPECT_EQ(marks->shown(), Kind::NoRun);
    EXPECT_FALSE(marks->moveMark->activeSelf());
    EXPECT_FALSE(marks->attackMark->activeSelf());
    EXPECT_NEAR(TrailEnd().y, aim->shotPlan().point.y, 1e-4f);
    EXPECT_EQ(marks->trail->startColor, marks->noRunColor);

    input->Release();
    Frames(1);
    EXPECT_EQ(marks->shown(), Kind::None);
    EXPECT_EQ(marks->trail->positionCount(), 0);
    EXPECT_FALSE(marks->moveMark->activeSelf());
    EXPECT_FALSE(marks->attackMark->activeSelf());
}

TEST_F(AimLook, TheRingFollowsTheFingerAndTheFrameFadesOnRealTime) {
    Ground();
    MakeHero({0, 0, 0});
    aim->SetHero(hero);
    aim->ActiveAim();
    Frames(1);
    EXPECT_FALSE(cue->finger->object().activeSelf());
    EXPECT_EQ(cue->slowFrame->alpha, 0.0f);

    input->Press({700, 1300});
    Frames(1);
    ASSERT_TRUE(aim->IsAiming());
    ASSERT_TRUE(cue->finger->object().activeSelf());
    EXPECT_NEAR(cue->finger->screenRect().x + cue->finger->screenRect().width / 2, 700, 0.5f);
    EXPECT_NEAR(cue->finger->screenRect().y + cue->finger->screenRect().height / 2, 1300, 0.5f);
    input->Move({760, 1250});
    Frames(1);
    EXPECT_NEAR(cue->finger->screenRect().x + cue->finger->screenRect().width / 2, 760, 0.5f);
    // Time runs slowed while holding, yet the frame is fully in within its real fade time.
    Frames(static_cast<int>(cue->fadeSeconds / kFrame) + 1);
    EXPECT_EQ(cue->slowFrame->alpha, 1.0f);

    input->Release();
    Frames(static_cast<int>(cue->fadeSeconds / kFrame) + 1);
    EXPECT_FALSE(cue->finger->object().activeSelf());
    EXPECT_EQ(cue->slowFrame->alpha, 0.0f);
}
