// The shield's push and the forced move after it: during a flight the hero stops, drifts 0.15
// along his direction in 0.5 s, then flies as a repel to the surface the push sends him to and
// lands there; a shot in mid-air while still repelled flies as a repel again; a forced move that
// finds no surface, or a dead hero, moves nothing.
#include "HeroFixture.h"
#include "platform/log.h"
#include "support/decisions.h"

using namespace herotest;

class Repel : public HeroRoom {
protected:
    // Up from the ground toward the ceiling (underside y = 9); a wall on the right (face x = 5).
    void InFlight() {
        Ground();
        Box("Ceil", {0, 9.5f, 0}, {20, 1, 2});
        Box("WallRight", {5.5f, 5, 0}, {1, 10, 2});
        MakeHero({0, 0, 0});
        ShootAt({0, 9, 0});
        Frames(30);
        ASSERT_GT(hero->object().position().y, 1.0f);
        ASSERT_TRUE(hero->moveTween());
    }
    // Runs until the hero has landed and stands in an idle state.
    void Land() {
        for (int f = 0; f < 600 && hero->isMovingFlag(); ++f) world->Frame(kFrame);
        Frames(60);
    }
};

TEST_F(Repel, APushDuringAFlightDriftsThenTheForcedMoveLandsAndEndsTheRepel) {
    InFlight();
    const Vector3 pushed = hero->object().position();
    hero->SetRepelAffect();
    Frames(static_cast<int>(0.5f / kFrame) + 1);
    const Vector3 drifted = hero->object().position();
    EXPECT_NEAR(drifted.x, pushed.x, 1e-4f);
    EXPECT_NEAR(drifted.y, pushed.y + 0.15f, 1e-3f) << "0.15 along his direction (up) in 0.5 s";
    Frames(60);
    EXPECT_EQ(hero->object().position(), drifted) << "the flight he was on is over";
    EXPECT_TRUE(hero->isMovingFlag()) << "a push leaves the move flag as it was";

    testsupport::JournalSince journal(*world);
    hero->MoveAfterRepel({1, 0, 0}).Forget(*world, &hero->object());
    EXPECT_TRUE(journal.Has(testsupport::Shot("WallRight", PositionType::Left, PlaceType::Air, Characters::HeroRoutine::MoveFromAirAfterRepel)));
    EXPECT_EQ(hero->CurrentAnimationState(), "Repel By Shield");
    EXPECT_TRUE(hero->repel());
    bool web = false;
    for (int f = 0; f < 600 && hero->isMovingFlag(); ++f) {
        web = web || hero->webRopeLeft->isShooting() || hero->webRopeRight->isShooting();
        world->Frame(kFrame);
    }
    Frames(60);
    EXPECT_FALSE(web) << "a forced move shoots no web";
    EXPECT_FALSE(hero->repel());
    EXPECT_EQ(hero->placeType, PlaceType::Wall);
    EXPECT_EQ(hero->CurrentAnimationState(), "Wall Idle");
    const float chestY = drifted.y + 0.9f;
    EXPECT_NEAR(Vector3::Distance(hero->object().position(), Vector3{5 - 0.22f, chestY - 0.25f, 0}), 0.0f, 1e-3f);
}

TEST_F(Repel, AShotInMidAirWhileRepelledFliesAsARepelAgain) {
    InFlight();
    hero->SetRepelAffect();
    Frames(10);
    hero->MoveAfterRepel({1, 0, 0}).Forget(*world, &hero->object());
    Frames(10);
    ASSERT_TRUE(hero->repel());
    const float repelTime = hero->Animator()->currentNormalizedTime();
    ASSERT_GT(repelTime, 0.0f);
    testsupport::JournalSince journal(*world);
    ShootAt({2, 9, 0});  // no enemy: not an attack
    EXPECT_TRUE(journal.Has(testsupport::Shot("Ceil", PositionType::Bottom, PlaceType::Air, Characters::HeroRoutine::MoveFromAirAfterRepel)));
    EXPECT_EQ(hero->CurrentAnimationState(), "Repel By Shield");
    EXPECT_LT(hero->Animator()->currentNormalizedTime(), repelTime) << "the state starts over";
    Land();
    EXPECT_FALSE(hero->repel());
    EXPECT_EQ(hero->placeType, PlaceType::Ceil);
    EXPECT_NEAR(hero->object().position().y, 9 - 0.6f, 1e-4f);
}

TEST_F(Repel, WhatAForcedMoveThatIsNotCarriedOutLeaves) {
    struct Case {
        const char* name;
        bool dead;
        bool standing;   // on the ground, not in a flight
        Vector3 direction;
        bool repelAfter;
    };
    const Case cases[] = {
        // No surface that way: he stays where the push left him, still repelled.
        {"no surface", false, false, {0, 0, -1}, true},
        // From a surface the ordinary routine of that surface runs, which does not end the repel.
        {"from the ground", false, true, {1, 0, 0}, true},
        // A dead body is never moved, whoever calls.
        {"dead", true, false, {1, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.standing) {
            Ground();
            Box("WallRight", {5.5f, 5, 0}, {1, 10, 2});
            MakeHero({0, 0, 0});
        } else {
            InFlight();
        }
        if (c.dead) hero->Dead();
        testsupport::JournalSince journal(*world);
        Vector3 before = hero->object().position();
        const bool moving = hero->isMovingFlag();
        if (!c.standing) {
            hero->SetRepelAffect();
            Frames(40);
            if (!c.dead) before = hero->object().position();  // where the push left him
        }
        hero->MoveAfterRepel(c.direction).Forget(*world, &hero->object());
        if (c.dead) HitAt(world->FindByPath("WallRight"), {5, 1, 0});
        if (c.standing) {
            EXPECT_TRUE(journal.Has(testsupport::Shot("WallRight", PositionType::Left, PlaceType::Ground, Characters::HeroRoutine::MoveFromGroundToWall)));
            Land();
            EXPECT_EQ(hero->placeType, PlaceType::Wall);
        } else {
            Frames(60);
            EXPECT_EQ(hero->object().position(), before);
            EXPECT_EQ(hero->isMovingFlag(), moving);
            EXPECT_EQ(journal.Count(Decision::Kind::Shot), 0) << testsupport::Describe(journal.entries());
        }
        EXPECT_EQ(hero->repel(), c.repelAfter);
        TearDownRoom();
    }
}

TEST_F(Repel, HisDeathHidesTheDangerIndicatorAndEndsEveryWarning) {
    Ground();
    MakeHero({0, 0, 0});
    engine::Object* bomb = world->CreateObject("Bomb");
    hero->SetCollisionWarning(true, bomb);
    ASSERT_TRUE(hero->dangerSense->object().activeSelf());
    ASSERT_TRUE(hero->AnyCollisionWarning());
    hero->Dead();
    EXPECT_FALSE(hero->dangerSense->object().activeSelf()) << "no danger shown over the dead";
    EXPECT_FALSE(hero->AnyCollisionWarning());
    hero->SetCollisionWarning(true, bomb);
    EXPECT_FALSE(hero->dangerSense->object().activeSelf()) << "and none raised for him any more";
}

TEST_F(Repel, TheSameLandingColliderIsTheTopOfTheBlockHeStandsOn) {
    // The brute asks it: a hero who came onto its floor from above stands on that floor.
    struct Case {
        const char* name;
        Vector3 g;  // a shot onto the box (from the ground at x = 0), or none
        PlaceType place;
        bool onBox;
    };
    const Case cases[] = {
        {"before his first shot", {}, PlaceType::Ground, false},
        {"on the box's top", {2.5f, 1, 0}, PlaceType::Ground, true},
        {"clinging to its side", {2, 0.7f, 0}, PlaceType::Wall, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        engine::Object* ground = Ground();
        engine::Object* box = Box("Box", {3, 0.5f, 0}, {2, 1, 2});
        MakeHero({0, 0, 0});
        if (c.g != Vector3{}) {
            HitAt(box, c.g);
            Follow();
            Frames(40);
        }
        ASSERT_EQ(hero->placeType, c.place);
        engine::Collider* under = (c.g == Vector3{} ? ground : box)->GetComponent<engine::Collider>();
        ASSERT_EQ(hero->landingCollider(), under);
        EXPECT_EQ(hero->IsSameLandingCollider(under), c.onBox);
        EXPECT_FALSE(hero->IsSameLandingCollider(c.g == Vector3{} ? box->GetComponent<engine::Collider>()
                                                                   : ground->GetComponent<engine::Collider>()));
        TearDownRoom();
    }
}
