// Releases that start no run are never silent: the plan the aim shows says so before the release,
// with the same choice the release then makes, and after it the standing hero reacts (the web
// flies out and lets go, he flinches where he is) without moving.
#include <cmath>

#include "HeroFixture.h"
#include "characters/AimController.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "support/decisions.h"

using namespace herotest;
using Characters::ShotPlan;
using R = Characters::HeroRoutine;
namespace Why = Characters::NoRunReason;

class NoRun : public HeroRoom {
protected:
    // Ground; on the left two wall blocks one above the other (faces at x = -5, the lower one up
    // to y = 5); a right wall (face x = 5); two ceiling blocks side by side (undersides y = 9).
    void Room() {
        Camera();
        Ground();
        Box("WallLow", {-5.5f, 2.5f, 0}, {1, 5, 2});
        Box("WallHigh", {-5.5f, 7.5f, 0}, {1, 5, 2});
        Box("WallRight", {5.5f, 5, 0}, {1, 10, 2});
        Box("Ceil", {-5, 9.5f, 0}, {10, 1, 2});
        Box("CeilOther", {5, 9.5f, 0}, {10, 1, 2});
    }
    // A hanging hero's chest rides lower than a standing one's (as the shipped pose has it),
    // below his ceiling rather than inside it.
    void HangingChest() {
        if (hero->placeType == PlaceType::Ceil) hero->chest->setLocalPosition({0, 0.3f, 0});
    }
};

TEST_F(NoRun, ThePlanSaysSoAndTheStandingHeroReactsWithoutMoving) {
    struct Case {
        const char* name;
        PlaceType place;
        Vector3 feet;
        bool enemyOnLine;
        Vector3 target;
        ShotPlan::Outcome outcome;
        std::string_view reason;
        R routine;          // (misses have none)
        const char* flinch;
    };
    using O = ShotPlan::Outcome;
    const Case cases[] = {
        {"up onto another block of his side", PlaceType::Wall, {-4.78f, 3, 0}, false, {-5, 6.5f, 0}, O::NoRun,
         Why::kNotHisWall, R::MoveFromWallToWall, "Wall Landing"},
        {"an attack up his own wall", PlaceType::Wall, {-4.78f, 1.5f, 0}, true, {-5, 4, 0}, O::NoRun,
         Why::kNoOtherWall, R::AttackFromWall, "Wall Landing"},
        {"along another ceiling block", PlaceType::Ceil, {-1, 8.4f, 0}, false, {3, 9, 0}, O::NoRun,
         Why::kNotHisCeiling, R::MoveFromCeilToCeil, "Ceil Landing"},
        // Into the screen: nothing to meet.
        {"a miss from the ground", PlaceType::Ground, {0, 0, 0}, false, {}, O::Miss, Why::kMiss, R{}, "Ground Landing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Room();
        MakeHero(c.feet, c.place, c.place == PlaceType::Wall);
        HangingChest();
        const Vector3 chest = hero->chestPosition();
        const bool miss = c.outcome == O::Miss;
        const Vector3 end = miss ? chest + Vector3{0, 0, -1} : c.target;
        if (c.enemyOnLine) Target("Enemy", c.target + (c.target - chest).normalized() * 2.0f);

        const ShotPlan plan = hero->PlanShot(chest, end);
        EXPECT_EQ(plan.outcome, c.outcome);
        EXPECT_EQ(plan.reason, c.reason);
        EXPECT_EQ(plan.attack, c.enemyOnLine);
        EXPECT_EQ(plan.enemy.get() != nullptr, c.enemyOnLine);
        if (!miss) {
            EXPECT_EQ(plan.routine, c.routine);
            EXPECT_EQ(plan.place, c.place);
        }

        testsupport::JournalSince journal(*world);
        hero->Shoot(chest, end);
        EXPECT_TRUE(miss ? journal.HasMiss() : journal.HasNoRun(c.reason)) << testsupport::Describe(journal.entries());
        if (!miss) {
            EXPECT_EQ(hero->lastRoutine(), c.routine) << "the release chose what the plan said";
        }
        // The web flies out (to the met point, or a short way along the aim) and lets go.
        Frames(1);
        EXPECT_TRUE(hero->webRopeRight->isShooting());
        const Vector3 tip = miss ? chest + Vector3{0, 0, -Characters::Hero::NoRunRopeLength} : plan.point;
        EXPECT_NEAR(Vector3::Distance(hero->webRopeRight->grapplePoint(), tip), 0.0f, 1e-4f);
        EXPECT_EQ(hero->CurrentAnimationState(), c.flinch) << "he flinches where he is";
        Frames(static_cast<int>(std::ceil(Characters::Hero::NoRunRopeTime / kFrame)) + 1);
        EXPECT_FALSE(hero->webRopeRight->isShooting());
        Frames(40);
        EXPECT_EQ(hero->CurrentAnimationState(), ToString(c.place) + " Idle");
        EXPECT_EQ(hero->object().position(), c.feet);
        EXPECT_FALSE(hero->isMovingFlag());
        TearDownRoom();
    }
}

TEST_F(NoRun, AShotDuringTheReactionCutsItOffAndKeepsItsOwnRope) {
    Room();
    MakeHero({-4.78f, 3, 0}, PlaceType::Wall, true);
    ShootAt({-5, 6.5f, 0});  // another block: no run, the reaction starts
    Frames(2);
    ASSERT_TRUE(hero->webRopeRight->isShooting());
    ShootAt({5, 3, 0});  // across the room
    ASSERT_EQ(hero->lastRoutine(), R::MoveFromWallToWall);
    bool ropeWhileFlying = false;
    for (int f = 0; f < 60; ++f) {
        world->Frame(kFrame);
        ropeWhileFlying = ropeWhileFlying || (hero->moveTween() && hero->webRopeRight->isShooting());
        EXPECT_NE(hero->CurrentAnimationState(), "Wall Idle") << "the old reaction ends nothing of the new move";
        if (!hero->isMovingFlag()) break;
    }
    EXPECT_TRUE(ropeWhileFlying) << "the reaction's let-go never clears the new shot's web";
}

TEST_F(NoRun, ThePlanMatchesWhatTheReleaseDoesInEveryDirection) {
    // From each place, a fan of aim lines: the plan's outcome and routine are the release's own.
    struct Start {
        const char* name;
        PlaceType place;
        Vector3 feet;
        bool flip;
    };
    const Start starts[] = {
        {"ground", PlaceType::Ground, {0, 0, 0}, false},
        {"low left wall", PlaceType::Wall, {-4.78f, 3, 0}, true},
        {"right wall", PlaceType::Wall, {4.78f, 6, 0}, false},
        {"ceiling", PlaceType::Ceil, {-2, 8.4f, 0}, false},
    };
    for (const Start& s : starts) {
        for (int i = 0; i < 24; ++i) {
            SCOPED_TRACE(std::string(s.name) + " direction " + std::to_string(i));
            SetUp();
            Room();
            Target("Enemy", {2.5f, 0.8f, 0});  // some lines pass it and attack
            MakeHero(s.feet, s.place, s.flip);
            HangingChest();
            const float a = static_cast<float>(i) * 2.0f * 3.14159265f / 24.0f + 0.05f;
            const Vector3 chest = hero->chestPosition();
            const Vector3 end = chest + Vector3{std::cos(a), std::sin(a), 0};
            const ShotPlan plan = hero->PlanShot(chest, end);
            testsupport::JournalSince journal(*world);
            hero->Shoot(chest, end);
            EXPECT_EQ(journal.HasMiss(), plan.outcome == ShotPlan::Outcome::Miss);
            EXPECT_EQ(journal.HasNoRun(plan.reason), plan.outcome == ShotPlan::Outcome::NoRun);
            EXPECT_EQ(hero->attack(), plan.attack);
            if (plan.surface) {
                EXPECT_EQ(hero->lastRoutine(), plan.routine);
            }
            if (plan.runs()) {
                Follow();
                Frames(40);
                EXPECT_NEAR(Vector3::Distance(hero->object().position(), plan.landing), 0.0f, 2e-3f)
                    << "he lands where the plan said";
            }
            TearDownRoom();
        }
    }
}

class NoRunAim : public HeroRoom {
protected:
    void SetUp() override {
        HeroRoom::SetUp();
        engine::Object* cam = world->CreateObject("Main Camera");
        cam->setTag("MainCamera");
        cam->setPosition({0, 3, -10});
        cam->AddComponent<engine::Camera>()->orthographicSize = 6;
        world->CreateObject("CameraManager")->AddComponent<Managers::CameraManager>();
        aim = world->CreateObject("AimController")->AddComponent<AimController>();
        aim->pointer = world->CreateObject("Pointer");
        aim->lookAtTarget = world->CreateObject("LookAtTarget");
        aim->noRunMark = world->CreateObject("NoRunMark");
        aim->noRunMark->SetActive(false);
        input = &engine::Input::Of(*world);
    }
    // Screen pixels of a world point for the camera above (1080x1920, half height 6 at y 3).
    engine::Vector2 Screen(Vector3 p) const {
        const float ppu = 1920.0f / 12.0f;
        return {540 + p.x * ppu, 960 + (p.y - 3) * ppu};
    }
    AimController* aim = nullptr;
    engine::Input* input = nullptr;
};

TEST_F(NoRunAim, TheMarkShowsWhileTheHeldAimWouldStartNoRun) {
    Ground();
    Box("WallLow", {-5.5f, 2.5f, 0}, {1, 5, 2});
    Box("WallHigh", {-5.5f, 7.5f, 0}, {1, 5, 2});
    MakeHero({-4.78f, 3, 0}, PlaceType::Wall, true);
    aim->SetHero(hero);
    aim->ActiveAim();
    Frames(1);
    const Vector3 chest = hero->chestPosition();

    // Up onto the block above his: no run, the mark at the point the web would meet.
    const Vector3 up = chest + (Vector3{-5, 6.5f, 0} - chest).normalized() * 3.0f;
    input->Press(Screen(up));
    Frames(2);
    ASSERT_TRUE(aim->IsAiming());
    EXPECT_EQ(aim->shotPlan().outcome, ShotPlan::Outcome::NoRun);
    EXPECT_EQ(aim->shotPlan().reason, Why::kNotHisWall);
    EXPECT_TRUE(aim->noRunMark->activeSelf());
    EXPECT_NEAR(aim->noRunMark->position().x, aim->shotPlan().point.x, 1e-4f);
    EXPECT_NEAR(aim->noRunMark->position().y, aim->shotPlan().point.y, 1e-4f);

    // Dragged down to the ground: a run, no mark.
    input->Move(Screen(chest + Vector3{2, -2, 0}));
    Frames(2);
    EXPECT_TRUE(aim->shotPlan().runs());
    EXPECT_FALSE(aim->noRunMark->activeSelf());

    // Back to the other block and released: the release is the no run the aim showed, and the
    // mark goes with the hold.
    input->Move(Screen(up));
    Frames(2);
    ASSERT_FALSE(aim->shotPlan().runs());
    testsupport::JournalSince journal(*world);
    input->Release();
    Frames(1);
    EXPECT_TRUE(journal.HasNoRun(Characters::NoRunReason::kNotHisWall));
    EXPECT_FALSE(aim->noRunMark->activeSelf());
    EXPECT_FALSE(aim->shotPlan().surface) << "no plan without a hold";
}
