// The brute: its choice between the run and the slap, the three touches, the kill of a hero who
// touches it while it attacks, the reel and the patrol it restarts, and the content check.
#include <gtest/gtest.h>

#include "characters/BruteEnemy.h"
#include "tests/characters/EnemyFixture.h"
#include "weapons/ShockWave.h"

namespace {

using namespace enemytest;
using Characters::BruteEnemy;

// Must equal the length of "Slap" in the controller below; the waits in the tests are fractions of
// it, and one test asserts the match before relying on it.
constexpr float kSlap = 1.0f;
// Length of both "Hit" clips, and so of a reel. Change it together with the controller, or the
// waits for a reel's end will miss.
constexpr float kHit = 0.6f;

// The looping clips are the poses held for an open-ended time. The slap and the two hits play
// once, because the brute's strike and reel are timed on their lengths.
const char* kBruteController = R"({
  "defaultState": "Idle",
  "clips": [
    {"name": "Idle", "length": 2, "loop": true}, {"name": "Walk", "length": 1, "loop": true},
    {"name": "Run", "length": 0.6, "loop": true}, {"name": "Slap", "length": 1},
    {"name": "Hit Front", "length": 0.6}, {"name": "Hit Behind", "length": 0.6}
  ]
})";

// Builds the brute in code with known clip lengths and speeds, so the tests can step to a chosen
// moment of a slap or a reel. Touches are handed to it directly and need no real overlap of the
// bodies.
class BruteRoom : public EnemyRoom {
protected:
    // A brute on the ground at `feet` with a shock wave at its feet and the given patrol.
    BruteEnemy* MakeBrute(Vector3 feet, std::vector<Vector3> points = {}, float yaw = 90) {
        // Without `points` the brute has no patrol, which also rules out the run: it then answers
        // each attack with a slap.
        BruteEnemy* b = MakeEnemy<BruteEnemy>("Brute", feet, yaw);
        std::vector<std::string> errors;
        b->Animator()->SetController(engine::AnimatorController::Parse(kBruteController, "test brute", errors));
        EXPECT_TRUE(errors.empty());
        b->movingPositions = std::move(points);
        b->speed = 2;
        b->runSpeed = 6;
        engine::Object* w = world->CreateObject("ShockWave", &b->object());
        auto* particles = w->AddComponent<engine::ParticleSystem>();
        particles->playOnAwake = false;
        particles->startLifetime = 0.5f;
        w->AddComponent<engine::SphereCollider>()->setIsTrigger(true);
        b->shockWave = w->AddComponent<Weapons::ShockWave>();
        return b;
    }
    // The hero's own touch of the brute, as the physics would report it.
    void Touch(BruteEnemy* b) {
        engine::Collision c;
        c.collider = hero->Collider();
        c.thisCollider = b->Collider();
        c.contacts.push_back({hero->object().position() + Vector3{0, 0.6f, 0}, {}, 0});
        b->HandleContact(c);
    }
};

// The run needs all three at once: a hero at rest, the same landing collider under both, and a
// patrol of at least two points. Each later row breaks just one of these.
TEST_F(BruteRoom, ItRunsAtAHeroStandingOnItsFloorAndSlapsOtherwise) {
    struct Case {
        const char* name;
        bool heroOnBlock;  // the hero landed on another block's top
        bool moving;
        int points;
        const char* expected;
    };
    const Case cases[] = {
        {"standing on its floor", false, false, 2, "Run"},
        {"moving", false, true, 2, "Slap"},
        {"standing on another block", true, false, 2, "Slap"},
        {"on its floor, brute without a patrol", false, false, 1, "Slap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already set up a room before the body starts, so each row clears
        // that one first; the last row's room is left to the fixture.
        TearDownRoom();
        SetUp();
        std::vector<Vector3> points;
        // Two points give x = 3 and x = 5, on either side of the brute at x = 4; one point gives
        // only x = 3.
        for (int i = 0; i < c.points; ++i) points.push_back({3.0f + 2 * i, 0, 0});
        BruteEnemy* brute = MakeBrute({4, 0, 0}, points);
        Box("Block", {-5, 0.5f, 0}, {2, 1, 2});
        PlaceHero({-2, 0, 0});
        Box("Ceil", {0, 9, 0}, {20, 1, 2});
        Frames(2);
        // Land on the top of a surface so that the hero knows where he stands.
        ShootAt(c.heroOnBlock ? Vector3{-5, 1, 0} : Vector3{-1, 0, 0});
        // Both halves matter: the flag alone is also down before any move, when he has no landing
        // collider yet to compare with the brute's.
        ASSERT_TRUE(RunUntil([&] { return !hero->isMovingFlag() && hero->landingCollider(); }, 4));
        Frames(30);
        ASSERT_FALSE(hero->isDead);
        if (c.moving) {
            // Straight up towards the ceiling, whose underside is at y = 8.5, so that he is still
            // in flight when the brute chooses.
            ShootAt(hero->chestPosition() + Vector3{0, 8, 0});
            ASSERT_TRUE(RunUntil([&] { return hero->IsMoving(); }, 2));
        }
        ASSERT_NE(brute->landingCollider(), nullptr);
        brute->Attack(nullptr);
        EXPECT_EQ(brute->CurrentAnimationState(), c.expected);
        // A slap has a wind-up first, so right after the call only the run reports attacking.
        EXPECT_EQ(brute->attacking(), std::string(c.expected) == "Run") << "a run is dangerous at once";
        EXPECT_FALSE(brute->patrolling()) << "the attack stops the patrol";
    }
}

TEST_F(BruteRoom, TwoTouchesMakeItReelAndThrowTheHeroBackTheThirdKillsIt) {
    BruteEnemy* brute = MakeBrute({2, 0, 0});
    PlaceHero({-2, 0, 0});
    Box("WallLeft", {-6, 3, 0}, {1, 6, 2});
    Frames(2);
    for (int touch = 1; touch <= 3; ++touch) {
        SCOPED_TRACE("touch " + std::to_string(touch));
        ShootAt({4, 0.5f, 0});  // a shot along +x: the throw-back goes along -x
        Frames(2);
        Touch(brute);
        // The count runs down from 3: 2 and 1 after the first two touches, 0 and death at the
        // third.
        EXPECT_EQ(brute->hitCount(), 3 - touch);
        EXPECT_TRUE(brute->hitting());
        EXPECT_EQ(brute->isDead, touch == 3);
        // Only the first two throw the hero back the way he came.
        EXPECT_EQ(hero->GetMoveDirection().x < 0, touch < 3);
        if (touch < 3) {
            EXPECT_TRUE(brute->Rigidbody()->isKinematic()) << "reeling";
            Seconds(kHit + 0.1f);
            EXPECT_FALSE(brute->hitting());
            EXPECT_FALSE(brute->Rigidbody()->isKinematic());
            // His throw-back has to finish before he is put back at the start, or the rest of that
            // flight would still be moving him when the next shot begins.
            RunUntil([&] { return !hero->isMovingFlag(); }, 3);
            hero->object().setPosition({-2, 0, 0});
        }
    }
    EXPECT_EQ(brute->deathCause(), "hero");
    // 2.1 s covers the end of the last reel and the 1 s after which a living brute would take up
    // its patrol, so neither may act on the dead one.
    Seconds(kHit + 1.5f);
    EXPECT_TRUE(brute->Rigidbody()->isKinematic()) << "a dead brute's body stays as death set it";
    EXPECT_FALSE(brute->patrolling());
    EXPECT_FALSE(hero->isDead);
}

// Yaw 90 faces +x. With the brute at x = 2, a hero at x = 4 is in front of it and one at x = 0
// behind; yaw -90 swaps the two. An equal x counts as the front either way.
TEST_F(BruteRoom, TheReelFacesByTheTouchesSide) {
    struct Case {
        float heroX;
        float yaw;  // 90: Flip(false); 270 (-90): Flip(true)
        const char* expected;
    };
    const Case cases[] = {
        {4, 90, "Hit Front"}, {0, 90, "Hit Behind"}, {0, -90, "Hit Front"}, {4, -90, "Hit Behind"}, {2, 90, "Hit Front"},
        {2, -90, "Hit Front"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.heroX) + " yaw " + std::to_string(c.yaw));
        TearDownRoom();
        SetUp();
        BruteEnemy* brute = MakeBrute({2, 0, 0});
        PlaceHero({c.heroX, 0, 0});
        Frames(2);
        // Every row's brute is made with the default yaw of 90; this gives it the row's facing.
        brute->Flip(c.yaw < 0);
        // An equal x is taken from where the brute stands now.
        if (c.heroX == 2) hero->object().setPosition({brute->object().position().x, 0, 0});
        Touch(brute);
        EXPECT_EQ(brute->CurrentAnimationState(), c.expected);
    }
}

TEST_F(BruteRoom, ATouchDuringTheRunOrTheStrikeKillsTheHeroAndCountsNothing) {
    BruteEnemy* brute = MakeBrute({4, 0, 0});
    PlaceHero({-4, 0, 0});
    Frames(2);
    brute->Attack(nullptr);  // a slap: the hero is not on its floor
    ASSERT_EQ(brute->CurrentAnimationState(), "Slap");
    ASSERT_NE(brute->GetAnimationClip("Slap"), nullptr);
    // The fractions of kSlap below only land in the wind-up and the strike window if the clip
    // really has this length.
    ASSERT_FLOAT_EQ(brute->GetAnimationClip("Slap")->length, kSlap);
    Seconds(0.2f * kSlap);
    EXPECT_FALSE(brute->attacking()) << "the wind-up";
    Touch(brute);
    EXPECT_EQ(brute->hitCount(), 2) << "a touch in the wind-up counts and cancels the slap";
    EXPECT_FALSE(hero->isDead);
    // The reel has to be over first, since an attack during it is ignored.
    Seconds(kHit + 0.1f);
    hero->object().setPosition({-4, 0, 0});
    Frames(2);

    brute->Attack(nullptr);
    Seconds(0.5f * kSlap);
    ASSERT_TRUE(brute->attacking()) << "the strike window";
    Touch(brute);
    EXPECT_TRUE(hero->isDead);
    // The cause tells this kill from one by the slap's wave, which reports "shock wave".
    EXPECT_EQ(hero->deathCause(), "brute");
    EXPECT_EQ(brute->hitCount(), 2);
    Seconds(kSlap + 1.0f);  // the hero's death slows time for a while
    EXPECT_FALSE(brute->attacking());
    EXPECT_TRUE(brute->patrolling() || brute->PointCount() < 2);
}

// With a reel of 0.6 s, the first touch is at 0 s and the second at 0.24 s, so the reels would end
// at 0.6 s and 0.84 s. The checks fall at 0.66 s, still reeling, and at 0.9 s, over. The patrol is
// due at about 1.84 s and is checked at 2.0 s.
TEST_F(BruteRoom, AttacksWaitOutTheReelAndTheLatestReelAloneEndsIt) {
    BruteEnemy* brute = MakeBrute({2, 0, 0}, {{2, 0, 0}, {5, 0, 0}});
    PlaceHero({0, 0, 0});
    Frames(2);
    ASSERT_TRUE(brute->patrolling());
    Touch(brute);
    EXPECT_FALSE(brute->patrolling()) << "a counted touch stops the patrol";
    engine::LogCapture log;
    brute->Attack(nullptr);
    EXPECT_NE(brute->CurrentAnimationState(), "Slap") << "ignored while reeling";
    Seconds(0.4f * kHit);
    Touch(brute);  // a second reel overlaps the first
    Seconds(0.7f * kHit);
    EXPECT_TRUE(brute->hitting()) << "the first reel's end leaves the second one reeling";
    Seconds(0.4f * kHit);
    EXPECT_FALSE(brute->hitting());
    EXPECT_FALSE(brute->patrolling());
    Seconds(1.1f);
    EXPECT_TRUE(brute->patrolling()) << "1 s after the reel";
}

TEST_F(BruteRoom, TheSlapReleasesTheWaveThatSparesTheBrute) {
    BruteEnemy* brute = MakeBrute({2, 0, 0});
    // Only 0.8 from the brute, within the wave's reach; no touch is reported, so the wave alone
    // can kill him.
    PlaceHero({1.2f, 0, 0});
    Frames(2);
    brute->Attack(nullptr);
    Seconds(kSlap + 0.3f);
    EXPECT_TRUE(hero->isDead);
    EXPECT_EQ(hero->deathCause(), "shock wave");
    EXPECT_FALSE(brute->isDead);
}

TEST_F(BruteRoom, TheContentCheckRefusesZeroSpeedsAndAMissingWave) {
    BruteEnemy* brute = MakeBrute({2, 0, 0});
    auto errors = [&] {
        engine::Validation v;
        brute->Validate(v);
        std::string all;
        for (auto& e : v.errors) all += e + "\n";
        return all;
    };
    // A complete brute must pass first, so that the errors below come from the three fields
    // cleared here. No patrol is needed to pass.
    EXPECT_EQ(errors(), "");
    brute->speed = 0;
    brute->runSpeed = 0;
    brute->shockWave = nullptr;
    const std::string all = errors();
    // The search is case-sensitive, so the name "runSpeed" does not also satisfy the search for
    // "speed".
    for (const char* field : {"speed", "runSpeed", "shockWave"}) EXPECT_NE(all.find(field), std::string::npos) << field;
}

}  // namespace

namespace {

TEST_F(BruteRoom, ItsZoneActsOnlyInPlayAndADeathMidRunStopsItWhereItIs) {
    BruteEnemy* brute = MakeBrute({4, 0, 0}, {{4, 0, 0}, {6, 0, 0}});
    PlaceHero({-3, 0, 0});
    Frames(2);
    ShootAt({-2, 0, 0});  // land on the ground's top: the brute's own floor
    // Sharing the brute's floor, at rest, is what makes it choose the run; on any other footing it
    // would slap.
    ASSERT_TRUE(RunUntil([&] { return !hero->isMovingFlag() && hero->IsSameLandingCollider(brute->landingCollider()); }, 4));
    Frames(10);
    Enter(zone);
    Frames(2);
    EXPECT_FALSE(brute->attackUnderWay()) << "before Play the zone does nothing";
    game->startLevel = true;
    // The entry before Play was dropped and not remembered, so the zone has to be entered again.
    Enter(zone);
    Frames(2);
    EXPECT_EQ(brute->CurrentAnimationState(), "Run");
    EXPECT_TRUE(hero->HasCollisionWarning(&zone->object())) << "the zone warns the hero";
    Frames(10);
    brute->SetDeathCause("test");
    brute->Dead();
    EXPECT_FALSE(brute->attacking()) << "death ends the run's danger";
    const float x = brute->object().position().x;
    Frames(20);
    // At the run speed of 6 the brute would cover 0.05 in under 0.01 s, so a tween still running
    // would show within these 20 frames.
    EXPECT_NEAR(brute->object().position().x, x, 0.05f) << "the run's tween stops with the death";
    game->finishLevel = true;
}

}  // namespace
