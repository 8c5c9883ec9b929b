// The hero's moves from the ground: to a ceiling (near, middle, far), to a wall (near and far,
// with the jump-off), and jumps along the same block or to another one; and a newer shot that
// cuts a move short.
#include <cmath>

#include "HeroFixture.h"

using namespace herotest;

class GroundMoves : public HeroRoom {};

TEST_F(GroundMoves, CeilingsNearMiddleAndFar) {
    struct Case {
        const char* name;
        float ceilingY;     // underside of the ceiling
        bool web;           // a ceiling less than 1 away shoots no web
        std::vector<std::string> flyStates;
        float flySpeed;     // animator speed while the first fly clip plays
    };
    const std::string fly1 = "Fly From Ground To Ceil 1", fly2 = "Fly From Ground To Ceil 2";
    // Middle: distance 8.4, flight 0.84 s, of which 0.64 s remain after the last wait: the 0.6 s
    // clip is stretched to 0.6 / 0.64. Far: distance 11.4 > 10, both fly clips in turn.
    const Case cases[] = {
        {"near", 1.4f, false, {}, 1.0f},
        {"middle", 9.0f, true, {fly1}, kFly / (0.84f - 0.4f * Clip("Ground Shoot To Ceil"))},
        {"far", 12.0f, true, {fly1, fly2}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Ground();
        Box("Ceil", {0, c.ceilingY + 0.5f, 0}, {20, 1, 2});
        MakeHero({0, 0, 0});
        ShootAt({0, c.ceilingY, 0});
        ASSERT_EQ(hero->lastRoutine(), Characters::HeroRoutine::MoveFromGroundToCeil);
        MoveLog log = Follow();
        EXPECT_EQ(log.webFrame >= 0, c.web);
        std::vector<std::string> flies;
        for (auto& s : log.states)
            if (s.rfind("Fly", 0) == 0) flies.push_back(s);
        EXPECT_EQ(flies, c.flyStates);
        if (!c.flyStates.empty()) {
            ASSERT_FALSE(log.flySpeeds.empty());
            EXPECT_NEAR(log.flySpeeds.back(), c.flySpeed, 1e-3f);
        }
        Frames(40);  // the landing state, then idle
        EXPECT_NEAR(hero->object().position().y, c.ceilingY - 0.6f, 1e-4f);
        EXPECT_EQ(hero->placeType, PlaceType::Ceil);
        EXPECT_EQ(hero->CurrentAnimationState(), "Ceil Idle");
        EXPECT_FLOAT_EQ(Speed(), 1.0f) << "the end handler puts the playback speed back";
        EXPECT_FALSE(hero->webRopeLeft->isShooting()) << "the ropes are cleared at the landing";
        TearDownRoom();
    }
}

TEST_F(GroundMoves, AFarWallJumpsOffFirstAndANearWallShootsNoWeb) {
    // Far: the right wall's face at x = 4.5, grapple point (4.5, 1.5), hero at the origin.
    Ground();
    Box("WallRight", {5, 5, 0}, {1, 10, 2});
    MakeHero({0, 0, 0});
    const Vector3 g{4.5f, 1.5f, 0};
    ShootAt(g);
    ASSERT_EQ(hero->lastRoutine(), Characters::HeroRoutine::MoveFromGroundToWall);
    MoveLog log = Follow();
    ASSERT_GE(log.webFrame, 0);
    const Vector3 dir = g.normalized();
    // The right web fires a quarter shoot clip into the jump-off (half of its 1.5 units); the
    // jump-off is cut when it has run 0.45 of its 0.5 x shootLength: 1.35 units.
    // (Both within a frame of motion: waits end on whole frames.)
    EXPECT_NEAR(Vector3::Distance(log.webPosition, dir * 0.75f), 0.0f, 0.2f);
    EXPECT_NEAR(Vector3::Distance(log.cutPosition, dir * 1.35f), 0.0f, 0.3f);
    EXPECT_TRUE(hero->webRopeRight->grapplePoint() == g);
    // The flight from there lasts what the full 1.5 jump-off point would need, after a 0.2 x
    // shootLength wait: the hero gets there sooner than his speed alone would say.
    const Vector3 L = hero->object().position();
    EXPECT_NEAR(L.x, 4.5f - 0.22f, 1e-4f);
    const float expected = 0.2f * Clip("Ground Shoot To Wall") + Vector3::Distance(dir * 1.5f, L) / hero->speed;
    EXPECT_NEAR((log.landFrame - log.webFrame) * kFrame, expected, 2.5f * kFrame);
    EXPECT_EQ(log.states.back(), "Wall Landing");
    Frames(40);
    EXPECT_EQ(hero->placeType, PlaceType::Wall);

    // Near: a wall 1 unit away (landing point nearer than the jump-off point): no web at all.
    TearDownRoom();
    SetUp();
    Ground();
    Box("WallNear", {1.5f, 5, 0}, {1, 10, 2});
    MakeHero({0, 0, 0});
    ShootAt({1.0f, 1.2f, 0});
    ASSERT_EQ(hero->lastRoutine(), Characters::HeroRoutine::MoveFromGroundToWall);
    MoveLog near = Follow();
    EXPECT_EQ(near.webFrame, -1);
    EXPECT_NEAR(hero->object().position().x, 1.0f - 0.22f, 1e-4f);
}

TEST_F(GroundMoves, AJumpAlongTheSameBlockTakesLongerThanToAnotherBlock) {
    struct Case {
        const char* name;
        bool sameBlock;
        float factor;
    };
    const Case cases[] = {{"same block", true, 1.75f}, {"another block", false, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Two floors side by side, both with their top at y = 0.
        Box("FloorA", {-5, -0.5f, 0}, {10, 1, 2});
        Box("FloorB", {5, -0.5f, 0}, {10, 1, 2});
        MakeHero({-4, 0, 0});
        const Vector3 target = c.sameBlock ? Vector3{-1, 0, 0} : Vector3{2, 0, 0};
        const float distance = std::fabs(target.x - -4.0f);
        ShootAt(target);
        ASSERT_EQ(hero->lastRoutine(), Characters::HeroRoutine::MoveFromGroundToGround);
        const float d = distance / hero->speed * c.factor;
        EXPECT_NEAR(Speed(), kJump / d, 1e-4f) << "the jump clip lasts exactly the flight";
        MoveLog log = Follow();
        EXPECT_NEAR(log.landFrame * kFrame, d, 2.5f * kFrame);
        EXPECT_NEAR(hero->object().position().x, target.x, 1e-4f);
        EXPECT_FLOAT_EQ(Speed(), 1.0f);
        EXPECT_EQ(hero->CurrentAnimationState(), "Ground Idle") << "a run end plays no landing";
        TearDownRoom();
    }
}

TEST_F(GroundMoves, ANewerShotDuringAWaitStopsTheOldRoutine) {
    Ground();
    Box("Ceil", {0, 9.5f, 0}, {20, 1, 2});
    MakeHero({0, 0, 0});
    ShootAt({2, 9, 0});  // to the ceiling: the routine waits 0.45 x shootLength first
    ASSERT_EQ(hero->lastRoutine(), Characters::HeroRoutine::MoveFromGroundToCeil);
    Frames(3);
    ASSERT_TRUE(hero->isMovingFlag());
    ASSERT_EQ(hero->object().position(), Vector3{}) << "still waiting on its spot";
    // Still on his spot, so the stored place (ground) chooses: a jump along the floor.
    ShootAt({-3, 0, 0});
    ASSERT_EQ(hero->lastRoutine(), Characters::HeroRoutine::MoveFromGroundToGround);
    MoveLog log = Follow();
    Frames(90);  // long past every wait of the old routine
    for (auto& s : log.states) EXPECT_EQ(s.rfind("Fly", 0), std::string::npos) << s;
    EXPECT_EQ(log.webFrame, -1) << "the old routine never reached its web shot";
    EXPECT_NEAR(hero->object().position().x, -3.0f, 1e-4f);
    EXPECT_NEAR(hero->object().position().y, 0.0f, 1e-4f);
    EXPECT_EQ(hero->placeType, PlaceType::Ground);
    EXPECT_EQ(hero->CurrentAnimationState(), "Ground Idle");
}

TEST_F(GroundMoves, ADeadHeroIsNeverMovedAgain) {
    Ground();
    Box("Ceil", {0, 9.5f, 0}, {20, 1, 2});
    MakeHero({0, 0, 0});
    ShootAt({0, 9, 0});
    Frames(30);
    const Vector3 where = hero->object().position();
    hero->Dead();
    Frames(60);
    EXPECT_EQ(hero->object().position(), where) << "death kills the move tween";
    ShootAt({3, 0, 0});
    Frames(60);
    EXPECT_EQ(hero->object().position(), where) << "a dead hero's shot does nothing";
    EXPECT_FALSE(hero->IsMoving());
}

TEST_F(GroundMoves, EveryMoveFromTheGroundKeepsItsTimeline) {
    // He stands at the origin, speed 4; the right wall's face at x = 5 (or 1 for the near wall),
    // the ceiling's underside at y = 9.
    const float speed = 4;
    const float GC = Clip("Ground Shoot To Ceil"), GW = Clip("Ground Shoot To Wall");
    struct Case {
        const char* name;
        float wallFace;
        const char* block;
        Vector3 g;
        const char* first;
        const char* fly;
        const char* windUp;
        Timeline t;  // the flight: the first tween (the jump-off toward a far wall)
        Vector3 L;
    };
    const Case cases[] = {
        // Both webs after 0.45 of the clip, the flight 0.15 later, the fly clip 0.4 after that.
        {"up to the ceiling", 5, "Ceil", {0, 9, 0}, "Ground Shoot To Ceil", "Fly From Ground To Ceil 1", "",
         {After({0.45f * GC, 0.15f * GC}), After({0.45f * GC, 0.15f * GC, 0.4f * GC}), -1, Rope::Both},
         {0, 8.4f, 0}},
        // The jump-off after a quarter clip, the right web a quarter later; the fly state when
        // the clip is over, the wind-up one clip before touch-down.
        {"to a far wall", 5, "WallRight", {5, 1.5f, 0}, "Ground Shoot To Wall", "Fly From Ground To Wall",
         "Before Wall Landing From Ground",
         {After({0.25f * GW}), After({0.25f * GW, 0.25f * GW, 0.2f * GW, 0.3f * GW}),
          Clip("Before Wall Landing From Ground"), Rope::Right,
          // The last flight, after 0.2 more, from the full jump-off point's distance.
          After({0.25f * GW, 0.25f * GW, 0.2f * GW}) +
              Vector3::Distance(Vector3{5, 1.5f, 0}.normalized() * 1.5f, {4.78f, 1.25f, 0}) / speed},
         {4.78f, 1.25f, 0}},
        // Nearer than the jump-off point: straight there after a quarter clip, no web; such a
        // short flight lands before the clip is over.
        {"to a near wall", 1, "WallRight", {1, 1.2f, 0}, "Ground Shoot To Wall", "Fly From Ground To Wall",
         "Before Wall Landing From Ground", {After({0.25f * GW}), -1, -1, Rope::None}, {0.78f, 0.95f, 0}},
        // A jump: no web, no wait.
        {"a jump along the floor", 5, "Ground", {2, 0, 0}, "Ground Jump To Ground", "", "", {0, -1, -1, Rope::None},
         {2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Ground();
        Box("WallRight", {c.wallFace + 0.5f, 5, 0}, {1, 10, 2});
        Box("Ceil", {0, 9.5f, 0}, {20, 1, 2});
        MakeHero({0, 0, 0});
        hero->speed = speed;
        HitAt(world->FindByPath(c.block), c.g);
        MoveLog moved = Follow();
        EXPECT_EQ(moved.states.front(), c.first);
        ExpectTimeline(moved, c.fly, c.windUp, c.t);
        Frames(40);
        EXPECT_NEAR(Vector3::Distance(hero->object().position(), c.L), 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(Speed(), 1.0f);
        TearDownRoom();
    }
}

TEST_F(GroundMoves, AJumpToHisOwnSpotEndsAtOnceWithThePlaybackSpeedBack) {
    engine::Object* ground = Ground();
    MakeHero({0, 0, 0});
    HitAt(ground, {0, 0, 0});
    ASSERT_EQ(hero->lastRoutine(), Characters::HeroRoutine::MoveFromGroundToGround);
    Frames(2);
    EXPECT_FALSE(hero->isMovingFlag());
    EXPECT_FLOAT_EQ(Speed(), 1.0f);
    EXPECT_EQ(hero->object().position(), Vector3{});
    EXPECT_EQ(hero->CurrentAnimationState(), "Ground Idle");
}
