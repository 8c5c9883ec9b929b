// The shared patrol: how many points make a walk, the order of the legs, the turns, the walk
// resumed after a strike, a speed that cannot walk, and routines ended by the object's end.
#include <gtest/gtest.h>

#include <set>

#include "tests/characters/EnemyFixture.h"

namespace {

using namespace enemytest;

// Runs enemies frame by frame in the fixture's room and reads their routine from outside. A patrol
// is alive while patrolling() holds, rests included; walking() holds only during a leg, and the
// next index and target position tell where that leg goes. Points and speed are set right after
// creation, before any frame runs, because the first frames start the patrol from them. Tests that
// loop over cases tear the room down and set it up again, so no case inherits tasks or enemies.
class Patrol : public EnemyRoom {
protected:
    // Placing the enemy on the first point makes index 1 its first real walk; with no points it
    // stands at the origin. The front is read before the vector is moved from, so the order of
    // these statements matters.
    Characters::BatonEnemy* Baton(std::vector<Vector3> points, float speed = 4) {
        auto* b = MakeEnemy<Characters::BatonEnemy>("Baton", points.empty() ? Vector3{0, 0, 0} : points.front());
        b->movingPositions = std::move(points);
        b->speed = speed;
        return b;
    }
    // The targets the enemy heads for over `seconds`, in order, without repeats in a row.
    std::vector<int> Legs(const Characters::PatrolEnemy& e, float seconds) {
        std::vector<int> legs;
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            world->Frame(kFrame);
            // The index counts only while walking, so a rest adds nothing. The empty test must
            // come first, as back() on an empty vector is undefined.
            if (e.walking() && (legs.empty() || legs.back() != e.nextPosIndex())) legs.push_back(e.nextPosIndex());
        }
        return legs;
    }
};

TEST_F(Patrol, ZeroOrOnePointStandsTwoWalkBackAndForthThreeGoRound) {
    struct Case {
        std::vector<Vector3> points;
        std::vector<int> legs;  // the indices walked to in the first 12 s
    };
    // At speed 4 the 4 units between -2 and 2 take 1 s. With rests of at most 2 s a leg starts at
    // least every 3 s, so 12 s has room for the three legs listed.
    const Case cases[] = {
        {{}, {}},
        {{{1, 0, 0}}, {}},
        {{{-2, 0, 0}, {2, 0, 0}}, {1, 0, 1}},
        {{{-2, 0, 0}, {2, 0, 0}, {0, 0, 0}}, {1, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points.size()) + " points");
        // The fixture has already built a room before the test body runs, so even the first case
        // takes it down before setting up its own.
        TearDownRoom();
        SetUp();
        auto* b = Baton(c.points);
        const Vector3 start = b->object().position();
        Frames(2);
        EXPECT_EQ(b->patrolling(), c.points.size() >= 2);
        Seconds(1.9f);
        EXPECT_FALSE(b->walking()) << "the first leg waits 2 s";
        std::vector<int> legs = Legs(*b, 12);
        // Rests differ in length, so the window may hold more legs than listed; only the opening
        // ones are compared.
        if (legs.size() > c.legs.size()) legs.resize(c.legs.size());
        EXPECT_EQ(legs, c.legs);
        if (c.points.size() < 2) {
            EXPECT_NEAR((b->object().position() - start).magnitude(), 0, 0.05f) << "stands still";
            EXPECT_EQ(b->CurrentAnimationState(), "Idle");
        }
        // Its strike still works without a patrol.
        bool hit = false;
        // The callback comes at the hit moment, not inside the call, so time has to run before the
        // flag is read.
        b->Attack([&] { hit = true; });
        Seconds(1.2f);
        EXPECT_TRUE(hit);
    }
}

TEST_F(Patrol, EachLegTurnsWalksAndArrivesAtItsPoint) {
    auto* b = Baton({{-2, 0, 0}, {2, 0, 0}});
    // The 2 s wait plus a margin: the leg has just begun and, at 1 s long, is still under way.
    Seconds(2.1f);
    ASSERT_TRUE(b->walking());
    EXPECT_EQ(b->CurrentAnimationState(), "Walk");
    EXPECT_FALSE(b->flip()) << "the target at the right: yaw +90";
    EXPECT_NEAR(b->object().eulerAngles().y, 90, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return !b->walking(); }, 2));
    EXPECT_NEAR(b->object().position().x, 2, 0.02f);
    Frames(1);
    EXPECT_EQ(b->CurrentAnimationState(), "Idle") << "the arrive state";
    // Then 1 or 2 s of rest, and back to the left.
    ASSERT_TRUE(RunUntil([&] { return b->walking(); }, 2.1f));
    EXPECT_TRUE(b->flip());
    EXPECT_EQ(b->targetPosition().x, -2);
}

TEST_F(Patrol, AStrikeInMidWalkStopsWhereItIsAndResumesTheSameLegAfterANewWait) {
    auto* b = Baton({{-2, 0, 0}, {2, 0, 0}});
    // About 0.3 s into the leg, some 1.2 of its 4 units, so the enemy is clear of both ends.
    Seconds(2.3f);
    ASSERT_TRUE(b->walking());
    b->Attack(nullptr);
    EXPECT_FALSE(b->walking());
    const float stoppedAt = b->object().position().x;
    Seconds(0.5f);
    EXPECT_NEAR(b->object().position().x, stoppedAt, 0.02f) << "stands during the strike";
    // The patrol coming back marks the end of the strike, and the new wait is timed from here. No
    // walk at 1.9 s and a walk by 2.2 s bracket the 2 s.
    ASSERT_TRUE(RunUntil([&] { return b->patrolling(); }, 1));
    EXPECT_EQ(b->CurrentAnimationState(), "Idle");
    Seconds(1.9f);
    EXPECT_FALSE(b->walking()) << "the resumed patrol waits 2 s first";
    ASSERT_TRUE(RunUntil([&] { return b->walking(); }, 0.3f));
    EXPECT_EQ(b->targetPosition().x, 2) << "same target";
    EXPECT_EQ(b->nextPosIndex(), 1) << "same index";
}

TEST_F(Patrol, TheArmToiletBuildsItsPointsAtItsOwnHeightAndGoesBackToTheFirstAfterAStrike) {
    auto* arm = MakeEnemy<Characters::Toilet::ArmToiletEnemy>("Arm", {-2, 0, 0.25f});
    // These points are x values only; height and depth come from the object, hence the odd z of
    // 0.25 above.
    arm->movingPoints = {-2, 2, 0};
    arm->speed = 4;
    // Placed on its first point: the first leg goes on to the second.
    Seconds(2.1f);
    ASSERT_TRUE(arm->walking());
    EXPECT_EQ(arm->targetPosition().x, 2);
    EXPECT_NEAR(arm->targetPosition().z, 0.25f, 1e-3f) << "its own z";
    EXPECT_EQ(arm->CurrentAnimationState().rfind("Action ", 0), 0u) << "walks in an Action state";
    EXPECT_NEAR(arm->object().eulerAngles().y, 0, 0.01f) << "the target at the right: yaw 0";
    // By now it has gone well to the right of -2, so the way back is a real leg to the left that
    // has to turn it.
    Seconds(0.4f);
    arm->Attack(nullptr);
    ASSERT_TRUE(RunUntil([&] { return arm->walking(); }, 4));
    EXPECT_EQ(arm->targetPosition().x, -2) << "back to the first point";
    EXPECT_TRUE(arm->flip());
    EXPECT_NEAR(arm->object().eulerAngles().y, 180, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return !arm->walking(); }, 3));
    ASSERT_TRUE(RunUntil([&] { return arm->walking(); }, 3));
    // The strike fell on the leg to 2 (index 1). After the return to -2 the walk goes on to 0
    // (index 2); a patrol begun afresh would head for 2 again.
    EXPECT_EQ(arm->targetPosition().x, 0) << "then on past the point it was heading for";
}

TEST_F(Patrol, ASpeedThatCannotWalkIsRefusedByTheCheckAndNeverStarts) {
    for (float speed : {0.0f, -1.0f}) {
        SCOPED_TRACE(speed);
        TearDownRoom();
        SetUp();
        // The capture exists before the enemy does, so it sees the message of the first frames,
        // and each speed counts its own.
        engine::LogCapture log;
        auto* b = Baton({{-2, 0, 0}, {2, 0, 0}}, speed);
        engine::Validation v;
        b->Validate(v);
        ASSERT_EQ(v.errors.size(), 1u);
        EXPECT_NE(v.errors[0].find("speed"), std::string::npos);
        // Twice the usual first wait, so a patrol that was merely late would show.
        Seconds(4);
        EXPECT_FALSE(b->patrolling());
        EXPECT_FALSE(b->walking());
        // Exactly one line in 4 s: the refusal is logged once, not on each frame.
        EXPECT_EQ(Lines(log, "speed must be above 0"), 1);
        EXPECT_NEAR(b->object().position().x, -2, 0.05f);
    }
}

TEST_F(Patrol, TheCheckRequiresTheAttackClipAndAZoneItsEnemy) {
    auto* b = Baton({});
    std::vector<std::string> errors;
    // This controller knows only Idle, so the attack clip is the one thing the check can miss.
    b->Animator()->SetController(engine::AnimatorController::Parse(
        R"({"defaultState": "Idle", "clips": [{"name": "Idle", "length": 1}]})", "no attack", errors));
    engine::Validation v;
    b->Validate(v);
    ASSERT_EQ(v.errors.size(), 1u);
    EXPECT_NE(v.errors[0].find("\"Attack\""), std::string::npos) << v.errors[0];
    // In play the missing clip counts as length 0: the hit moment still comes.
    Frames(2);
    bool hit = false;
    b->Attack([&] { hit = true; });
    // Three frames are enough only because the wait for the hit has no clip length to count.
    Frames(3);
    EXPECT_TRUE(hit);

    zone->enemy = nullptr;
    engine::Validation z;
    zone->Validate(z);
    ASSERT_EQ(z.errors.size(), 1u);
    EXPECT_NE(z.errors[0].find("enemy"), std::string::npos);
    // In play a zone without its enemy skips its flow.
    PlaceHero({-5, 0, 0});
    Enter(zone);
    Seconds(1);
    EXPECT_FALSE(hero->isDead);
}

TEST_F(Patrol, DestroyingEnemiesWhoseRoutinesWaitEndsThemAll) {
    // A retry replaces the working copy while a patrol rests, a strike waits for its hit moment,
    // a zone's flow waits out its 0.15 s and labels are showing.
    auto* walker = Baton({{-2, 0, 0}, {2, 0, 0}});
    auto* striker = MakeEnemy<Characters::BatonEnemy>("Striker", {0, 0, 3});
    // The fixture's zone is the one of the enemy made last, so it is saved before the next
    // MakeEnemy replaces it.
    Characters::EnemyAttackZone* strikerZone = zone;
    auto* shield = MakeEnemy<Characters::ShieldEnemy>("Shield", {3, 0, 3});
    Characters::EnemyAttackZone* shieldZone = zone;
    Box("EnemyFloor", {0, -0.5f, 3}, {20, 1, 2});
    PlaceHero({-5, 0, 0});
    Seconds(2.2f);
    ASSERT_TRUE(walker->walking());
    Enter(strikerZone);
    Enter(shieldZone);
    Frames(3);
    ASSERT_TRUE(shield->striking());
    striker->Attack(nullptr);
    const size_t before = world->tasks().rootCount();
    // Without live tasks here, the zero after the destruction would prove nothing.
    ASSERT_GT(before, 0u);
    world->Destroy(copy);
    Frames(2);
    // The count covers the whole world, so the room and the hero must have no task of their own
    // running either.
    EXPECT_EQ(world->tasks().rootCount(), 0u) << "no routine or task of a destroyed enemy lives on";
    Seconds(5);  // nothing runs into the destroyed objects
}

}  // namespace

namespace {

using namespace enemytest;

class PatrolTiming : public EnemyRoom {};

TEST_F(PatrolTiming, SlowMotionSlowsTheWalkAndDeathInMidLegStopsItWhereItIs) {
    auto* b = MakeEnemy<Characters::BatonEnemy>("Baton", {-2, 0, 0});
    b->movingPositions = {{-2, 0, 0}, {2, 0, 0}};
    // At speed 2 the leg lasts 2 s. It covers about 0.2 units by the first check, 0.2 in the slow
    // second and 1 in the next half second: 1.4 of 4, so death still falls in mid-leg.
    b->speed = 2;
    Seconds(2.1f);
    ASSERT_TRUE(b->walking());
    const float x0 = b->object().position().x;
    time->EnableSlowMotion();
    Seconds(1);
    const float slow = b->object().position().x - x0;
    EXPECT_NEAR(slow, 0.2f, 0.05f) << "a tenth of the walk";
    time->DisableSlowMotion();
    Seconds(0.5f);
    ASSERT_TRUE(b->walking());
    b->Dead();
    // Both flags are read with no frame in between, so Dead() itself has to end the walk and the
    // patrol.
    EXPECT_FALSE(b->walking());
    EXPECT_FALSE(b->patrolling());
    const float x = b->object().position().x;
    Seconds(3);
    EXPECT_NEAR(b->object().position().x, x, 0.05f) << "stopped where it was";
    EXPECT_EQ(b->CurrentAnimationState(), "Walk") << "no arrive state";
}

}  // namespace
