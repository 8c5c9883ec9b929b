// The hero's moves from a ceiling (along his own ceiling block at half speed and nothing for
// another block, to a wall with or without its fall clip) and a new flight shot in mid-air: the
// old routine does nothing more and the new one starts from where the hero is.
#include "HeroFixture.h"
#include "platform/log.h"
#include "support/decisions.h"

using namespace herotest;

class CeilAirMoves : public HeroRoom {
protected:
    // Two ceiling blocks side by side (undersides at y = 9, the first from x = -10 to 0), a
    // wall on the right (face at x = 5); the hero flies up from (-4, 0) and hangs at (-4, 8.4).
    void UnderTheCeiling(const std::vector<std::string>& omit = {}) {
        Ground();
        ceil = Box("Ceil", {-5, 9.5f, 0}, {10, 1, 2});
        ceilOther = Box("CeilOther", {5, 9.5f, 0}, {10, 1, 2});
        wall = Box("WallRight", {5.5f, 4, 0}, {1, 8, 2});
        MakeHero({-4, 0, 0}, PlaceType::Ground, false, omit);
        ShootAt({-4, 9, 0});
        Follow();
        Frames(40);
        ASSERT_EQ(hero->placeType, PlaceType::Ceil);
        ASSERT_EQ(hero->landingCollider(), ceil->GetComponent<engine::Collider>());
    }
    engine::Object* ceil = nullptr;
    engine::Object* ceilOther = nullptr;
    engine::Object* wall = nullptr;
};

TEST_F(CeilAirMoves, AlongHisOwnCeilingBlockOnly) {
    // (The chest of a hanging hero lies inside his ceiling block, so the grapple points are
    // given as the web ray would report them.)
    struct Case {
        const char* name;
        bool other;
        float gx;
    };
    for (const Case& c : {Case{"his block", false, -1}, Case{"another block", true, 3}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        UnderTheCeiling();
        testsupport::JournalSince journal(*world);
        HitAt(c.other ? ceilOther : ceil, {c.gx, 9, 0});
        EXPECT_EQ(journal.HasNoRun(Characters::NoRunReason::kNotHisCeiling), c.other);
        MoveLog moved = Follow();
        Frames(30);
        moved.Record(*hero, 1000);
        if (c.other) {
            // He flinches where he hangs (the release is not silent), then idles.
            EXPECT_EQ(moved.states, (std::vector<std::string>{"Ceil Landing", "Ceil Idle"}));
            EXPECT_EQ(hero->object().position(), (Vector3{-4, 8.4f, 0}));
        } else {
            // Half his speed: twice the flight's time, then the ceiling's idle state, no landing.
            EXPECT_EQ(moved.states, (std::vector<std::string>{"Ceil Run To Ceil", "Ceil Idle"}));
            EXPECT_NEAR(moved.landFrame * kFrame, 2 * 3.0f / hero->speed, 2.5f * kFrame);
            EXPECT_NEAR(hero->object().position().x, -1.0f, 1e-4f);
            EXPECT_FALSE(hero->flip) << "he faces the way he runs";
        }
        EXPECT_FALSE(hero->isMovingFlag());
        EXPECT_EQ(hero->placeType, PlaceType::Ceil);
        TearDownRoom();
    }
}

TEST_F(CeilAirMoves, ToAWallWithAndWithoutItsFallClip) {
    struct Case {
        const char* name;
        std::vector<std::string> omit;
        std::vector<std::string> states;
    };
    const Case cases[] = {
        {"with the clip", {},
         {"Fall From Ceil To Wall", "Fly From Ceil To Wall", "Before Wall Landing From Ceil", "Wall Landing",
          "Wall Idle"}},
        // Without it nothing is waited for and the routine ends as the flight starts.
        {"without it", {"Fall From Ceil To Wall"}, {"Fall From Ceil To Wall", "Wall Landing", "Wall Idle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        UnderTheCeiling(c.omit);
        ShootAt({5, 3, 0});
        EXPECT_EQ(hero->lastRoutine(), Characters::HeroRoutine::MoveFromCeilToWall);
        MoveLog moved = Follow();
        Frames(60);
        moved.Record(*hero, 1000);
        EXPECT_EQ(moved.states, c.states);
        EXPECT_EQ(moved.webFrame, -1) << "a ceiling move shoots no web";
        if (!c.omit.empty()) {
            EXPECT_LE(moved.tweenFrame, 1) << "no wait before the flight";
        }
        EXPECT_NEAR(Vector3::Distance(hero->object().position(), Vector3{5 - 0.22f, 3 - 0.25f, 0}), 0.0f, 1e-4f);
        EXPECT_EQ(hero->placeType, PlaceType::Wall);
        TearDownRoom();
    }
}

TEST_F(CeilAirMoves, AShotInMidAirStartsANewFlightFromWhereTheHeroIs) {
    struct Case {
        const char* name;
        Vector3 target;
        const char* surface;  // the block the shot meets, and its side
        PositionType side;
        PlaceType place;
        float firstWait;  // shoot clips before the new flight starts
        bool ropeInFlight;
    };
    const Case cases[] = {
        // Another kind of surface than the interrupted flight's (a ceiling): the longer wait.
        {"to a wall", {5, 5, 0}, "WallRight", PositionType::Left, PlaceType::Wall, 0.25f, true},
        // The same kind: one short wait, even after the web.
        {"to another ceiling spot", {3, 9, 0}, "Ceil", PositionType::Bottom, PlaceType::Ceil, 0.125f, true},
        // Toward the ground the rope goes the moment the flight starts.
        {"to the ground", {4, 0, 0}, "Ground", PositionType::Above, PlaceType::Ground, 0.25f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Ground();
        Box("Ceil", {0, 9.5f, 0}, {20, 1, 2});
        Box("WallRight", {5.5f, 5, 0}, {1, 10, 2});
        MakeHero({0, 0, 0});
        ShootAt({0, 9, 0});  // up to the ceiling
        Frames(30);
        const Vector3 cut = hero->object().position();
        ASSERT_GT(cut.y, 1.0f) << "in the air";
        testsupport::JournalSince journal(*world);
        ShootAt(c.target);
        EXPECT_TRUE(journal.Has(testsupport::Shot(c.surface, c.side, PlaceType::Air, Characters::HeroRoutine::MoveFromAir)));
        EXPECT_EQ(hero->placeType, PlaceType::Air);
        MoveLog moved;
        bool jumped = false, ropeInFlight = false;
        Vector3 last = cut;
        for (int f = 0; f < 600 && (moved.landFrame < 0 || hero->moveTween()); ++f) {
            moved.Record(*hero, f);
            const Vector3 now = hero->object().position();
            jumped = jumped || Vector3::Distance(now, last) > 0.25f;  // more than a frame's flight
            last = now;
            if (hero->moveTween() && (hero->webRopeLeft->isShooting() || hero->webRopeRight->isShooting()))
                ropeInFlight = true;
            world->Frame(kFrame);
        }
        Frames(60);
        moved.Record(*hero, 1000);
        EXPECT_FALSE(jumped) << "the new flight starts where the old one was cut";
        EXPECT_NEAR(moved.tweenFrame * kFrame, c.firstWait * Clip("Air Shoot To " + ToString(c.place)), 1.5f * kFrame);
        EXPECT_EQ(ropeInFlight, c.ropeInFlight);
        // The old routine does nothing more: neither its fly states nor its ceiling landing.
        for (auto& s : moved.states) EXPECT_EQ(s.find("From Ground"), std::string::npos) << s;
        const std::string T = ToString(c.place);
        EXPECT_EQ(moved.states.front(), "Air Shoot To " + T);
        EXPECT_EQ(moved.states.back(), T + " Idle");
        EXPECT_EQ(hero->placeType, c.place);
        EXPECT_FALSE(hero->isMovingFlag());
        TearDownRoom();
    }
}

TEST_F(CeilAirMoves, AFlightFromMidAirFacesItsLandingPointAndKeepsHisFacingStraightAbove) {
    struct Case {
        const char* name;
        bool flipBefore;
        float gx;  // on the ceiling; the hero flies straight up at x = 0
        bool flipAfter;
    };
    const Case cases[] = {
        {"straight above, facing -90", true, 0, true},
        {"straight above, facing +90", false, 0, false},
        {"to his right", true, 3, false},
        {"to his left", false, -3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Ground();
        engine::Object* ceilBlock = Box("Ceil", {0, 9.5f, 0}, {20, 1, 2});
        MakeHero({0, 0, 0});
        ShootAt({0, 9, 0});
        Frames(30);
        ASSERT_GT(hero->object().position().y, 1.0f);
        hero->Flip(c.flipBefore);
        HitAt(ceilBlock, {c.gx, 9, 0});
        ASSERT_EQ(hero->lastRoutine(), Characters::HeroRoutine::MoveFromAir);
        EXPECT_EQ(hero->flip, c.flipAfter);
        TearDownRoom();
    }
}

TEST_F(CeilAirMoves, EveryMoveFromACeilingOrTheAirKeepsItsTimeline) {
    // The ground's top at y = 0, the right wall's face at x = 5, the ceiling's underside at y = 9.
    // From the ceiling he hangs at (0, 8.4); in the air he was flying up from (0, 0) to the
    // ceiling for 40 frames. Speed 4, so that the flights are long.
    const float speed = 4;
    const float FT = Clip("Fall Tilt From Ceil To Ground"), FS = Clip("Fall Straight From Ceil To Ground");
    const float FW = Clip("Fall From Ceil To Wall");
    const float AW = Clip("Air Shoot To Wall"), AC = Clip("Air Shoot To Ceil"), AG = Clip("Air Shoot To Ground");
    struct Case {
        const char* name;
        bool air;
        const char* block;
        Vector3 g;
        const char* first;
        const char* fly;
        const char* windUp;
        Timeline t;
        Vector3 L;
        bool flip;  // his facing once the move has begun
    };
    const Case cases[] = {
        // The ceiling's falls: 0.3 (0.32 to a wall) of the fall clip, no web; the rest falling.
        {"tilted fall", false, "Ground", {3, 0, 0}, "Fall Tilt From Ceil To Ground", "Fly Tilt From Ceil To Ground",
         "Before Ground Landing From Ceil",
         {After({0.3f * FT}), After({0.3f * FT, 0.7f * FT}), Clip("Before Ground Landing From Ceil"), Rope::None},
         {3, 0, 0}, false},
        // Straight below him: the -90 side.
        {"straight drop", false, "Ground", {0, 0, 0}, "Fall Straight From Ceil To Ground",
         "Fly Straight From Ceil To Ground", "", {After({0.3f * FS}), After({0.3f * FS, 0.7f * FS}), -1, Rope::None},
         {0, 0, 0}, true},
        {"to a wall", false, "WallRight", {5, 4, 0}, "Fall From Ceil To Wall", "Fly From Ceil To Wall",
         "Before Wall Landing From Ceil",
         {After({0.32f * FW}), After({0.32f * FW, 0.68f * FW}), Clip("Before Wall Landing From Ceil"), Rope::None},
         {4.78f, 3.75f, 0}, false},
        // Along his ceiling at half speed, with no wait; running to his left he faces the -90 side.
        {"along his ceiling", false, "Ceil", {-2, 9, 0}, "Ceil Run To Ceil", "", "", {0, -1, -1, Rope::None},
         {-2, 8.4f, 0}, true},
        // From mid-air, on the left rope: toward another kind of surface than the interrupted
        // flight's, 0.125 of the clip and, after the web, 0.125 more ...
        {"air to a wall", true, "WallRight", {5, 3, 0}, "Air Shoot To Wall", "Fly From Air To Wall",
         "Before Wall Landing From Air",
         {After({0.125f * AW, 0.125f * AW}), After({0.125f * AW, 0.125f * AW, 0.75f * AW}),
          Clip("Before Wall Landing From Air"), Rope::Left},
         {4.78f, 2.75f, 0}, false},
        // ... toward the same kind, the one short wait only ...
        {"air to another ceiling spot", true, "Ceil", {3, 9, 0}, "Air Shoot To Ceil", "Fly From Air To Ceil",
         "Before Ceil Landing From Air",
         {After({0.125f * AC}), After({0.125f * AC, 0.875f * AC}), Clip("Before Ceil Landing From Air"), Rope::Left},
         {3, 8.4f, 0}, false},
        // ... and toward the ground the rope goes as the flight starts.
        {"air to the ground", true, "Ground", {3, 0, 0}, "Air Shoot To Ground", "Fly From Air To Ground",
         "Before Ground Landing From Air",
         {After({0.125f * AG, 0.125f * AG}), After({0.125f * AG, 0.125f * AG, 0.75f * AG}),
          Clip("Before Ground Landing From Air"), Rope::Left},
         {3, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Ground();
        Box("WallRight", {5.5f, 5, 0}, {1, 10, 2});
        Box("Ceil", {0, 9.5f, 0}, {20, 1, 2});
        if (c.air) {
            MakeHero({0, 0, 0});
            hero->speed = speed;
            ShootAt({0, 9, 0});
            Frames(40);
            ASSERT_GT(hero->object().position().y, 1.0f) << "in the air";
        } else {
            MakeHero({0, 8.4f, 0}, PlaceType::Ceil);
            hero->speed = speed;
        }
        const Vector3 start = hero->object().position();
        HitAt(world->FindByPath(c.block), c.g);
        EXPECT_EQ(hero->flip, c.flip);
        MoveLog moved = Follow();
        EXPECT_EQ(moved.states.front(), c.first);
        ExpectTimeline(moved, c.fly, c.windUp, c.t);
        if (!c.air && std::string(c.first) == "Fall Tilt From Ceil To Ground") {
            EXPECT_FALSE(hero->webRopeLeft->isShooting() || hero->webRopeRight->isShooting());
        }
        const bool run = std::string(c.first) == "Ceil Run To Ceil";
        EXPECT_NEAR(moved.landAt() - moved.tweenAt(), Vector3::Distance(start, c.L) / speed * (run ? 2 : 1),
                    1.1f * kFrame)
            << "the flight's length";
        EXPECT_NEAR(Vector3::Distance(hero->object().position(), c.L), 0.0f, 1e-3f);
        TearDownRoom();
    }
}

TEST_F(CeilAirMoves, TwoShotsInMidAirInARowStartTheirShootStateOver) {
    // A move and an attack alike: the second air shot at a wall restarts "Air Shoot To Wall".
    for (bool attack : {false, true}) {
        SCOPED_TRACE(attack ? "attacks" : "moves");
        SetUp();
        Camera();
        Ground();
        engine::Object* right = Box("WallRight", {5.5f, 5, 0}, {1, 10, 2});
        Box("Ceil", {0, 9.5f, 0}, {20, 1, 2});
        MakeHero({0, 0, 0});
        hero->speed = 4;
        ShootAt({0, 9, 0});
        Frames(40);
        if (attack) PrimeAttack();
        HitAt(right, {5, 6, 0});
        const std::string first = "Air Shoot To Wall";
        ASSERT_EQ(hero->CurrentAnimationState(), first);
        Frames(4);  // within the first wait, before the attack or the fly state
        ASSERT_EQ(hero->CurrentAnimationState(), first);
        const float into = hero->Animator()->currentNormalizedTime();
        ASSERT_GT(into, 0.0f);
        if (attack) PrimeAttack();
        HitAt(right, {5, 4, 0});
        EXPECT_EQ(hero->lastRoutine(), attack ? Characters::HeroRoutine::AttackFromAir : Characters::HeroRoutine::MoveFromAir);
        EXPECT_EQ(hero->CurrentAnimationState(), first);
        EXPECT_LT(hero->Animator()->currentNormalizedTime(), into) << "started over";
        TearDownRoom();
    }
}
