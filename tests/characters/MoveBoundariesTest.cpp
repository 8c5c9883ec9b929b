// Where the hero's moves change their shape: the swing from a wall at 1.15 to the side of the
// grapple point, the tilted fall from a ceiling at 2 to the side of the landing point (for the
// moves and the attacks alike), and the web shot only toward a landing point beyond 1.75.
#include "HeroFixture.h"
#include "platform/log.h"
#include "support/decisions.h"

using namespace herotest;

class MoveBoundaries : public HeroRoom {};

TEST_F(MoveBoundaries, TheWaysDownFromAWallAndFromACeiling) {
    struct Case {
        const char* name;
        PlaceType place;
        bool attack;
        float gx;         // the grapple point on the ground's top, the hero at x = 0
        float doubledAt;  // where the probe meets two surfaces (0: nowhere), pulling L 0.25 back
        float Lx;
        const char* routine;
        const char* shape;  // a state only that shape of the move plays
    };
    const char* wallSwing = "Fly From Wall To Ground";
    const char* wallDrop = "Fly Straight From Wall To Ground";
    const char* ceilTilt = "Fly Tilt From Ceil To Ground";
    const char* ceilDrop = "Fly Straight From Ceil To Ground";
    const Case cases[] = {
        {"wall, 1.15 swings", PlaceType::Wall, false, 1.15f, 0, 1.15f, "MoveFromWallToGround", wallSwing},
        {"wall, 1.149 drops", PlaceType::Wall, false, 1.149f, 0, 1.149f, "MoveFromWallToGround", wallDrop},
        {"wall, -1.15 swings", PlaceType::Wall, false, -1.15f, 0, -1.15f, "MoveFromWallToGround", wallSwing},
        // The test is on g: a landing point pulled back within 1.15 still swings.
        {"wall, g 1.15, L 0.9", PlaceType::Wall, false, 1.15f, 1.4f, 0.9f, "MoveFromWallToGround", wallSwing},
        {"wall attack, 1.15", PlaceType::Wall, true, 1.15f, 0, 1.15f, "AttackFromWallToGround",
         "Attack Tilt From Wall To Ground"},
        {"wall attack, 1.149", PlaceType::Wall, true, 1.149f, 0, 1.149f, "AttackFromWallToGround",
         "Attack Straight From Wall To Ground"},
        {"ceiling, 2 tilts", PlaceType::Ceil, false, 2.0f, 0, 2.0f, "MoveFromCeilToGround", ceilTilt},
        {"ceiling, 1.99 drops", PlaceType::Ceil, false, 1.99f, 0, 1.99f, "MoveFromCeilToGround", ceilDrop},
        // The test is on L: g beyond 2 whose landing point comes back within 2 drops straight.
        {"ceiling, g 2.2, L 1.95", PlaceType::Ceil, false, 2.2f, 2.45f, 1.95f, "MoveFromCeilToGround", ceilDrop},
        {"ceiling attack, 2", PlaceType::Ceil, true, 2.0f, 0, 2.0f, "AttackFromCeilToGround",
         "Attack Tilt From Ceil To Ground"},
        {"ceiling attack, 1.99", PlaceType::Ceil, true, 1.99f, 0, 1.99f, "AttackFromCeilToGround",
         "Attack Straight From Ceil To Ground"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Camera();
        engine::Object* ground = Ground();
        if (c.doubledAt != 0) DoubleAt({c.doubledAt, 0, 0});
        MakeHero({0, 6, 0}, c.place, true);
        hero->speed = 5;  // a flight long enough for every fly state to show
        if (c.attack) PrimeAttack();
        testsupport::JournalSince journal(*world);
        HitAt(ground, {c.gx, 0, 0});
        const Decision shot = Decision::Shot("Ground", PositionType::Above, c.place, c.routine);
        EXPECT_TRUE(journal.Has(shot)) << testsupport::Describe(journal.entries());
        MoveLog moved = Follow();
        EXPECT_NE(std::find(moved.states.begin(), moved.states.end(), c.shape), moved.states.end());
        for (const char* other : {wallSwing, wallDrop, ceilTilt, ceilDrop}) {
            if (std::string(other) == c.shape) continue;
            EXPECT_EQ(std::find(moved.states.begin(), moved.states.end(), other), moved.states.end()) << other;
        }
        Frames(40);
        EXPECT_NEAR(hero->object().position().x, c.Lx, 1e-4f);
        EXPECT_NEAR(hero->object().position().y, 0.0f, 1e-4f);
        EXPECT_EQ(hero->placeType, PlaceType::Ground);
        EXPECT_EQ(hero->CurrentAnimationState(), "Ground Idle");
        TearDownRoom();
    }
}

TEST_F(MoveBoundaries, AWebIsShotOnlyTowardALandingPointBeyondOneSeventyFive) {
    struct Case {
        const char* name;
        bool fromWall;   // a swing from a wall to the ground, else an attack from the ground at a wall
        float reach;     // the distance from the hero to the landing point
        bool web;
        float tweenAt;   // when the flight starts, in shoot clips
    };
    const Case cases[] = {
        // The swing waits a quarter clip, then (only after a web) another quarter.
        {"swing, 1.75", true, 1.75f, false, 0.25f},
        {"swing, 1.8", true, 1.8f, true, 0.5f},
        // The attack flies right after its one wait, with or without the rope.
        {"attack, 1.75", false, 1.75f, false, 0.25f},
        {"attack, 1.8", false, 1.8f, true, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Camera();
        engine::Object* ground = Ground();
        engine::Vector3 g;
        engine::Object* block = ground;
        if (c.fromWall) {
            // The hero clings at the ground's height; the landing point lies level with him.
            MakeHero({0, 0, 0}, PlaceType::Wall, true);
            g = {c.reach, 0, 0};
        } else {
            // The wall's face 0.22 beyond the landing point, hit 0.25 above it (a lone surface).
            const float face = c.reach + 0.22f;
            block = Box("Wall", {face + 0.5f, 5, 0}, {1, 10, 2});
            MakeHero({0, 0, 0});
            PrimeAttack();
            g = {face, 0.25f, 0};
        }
        const Vector3 L = c.fromWall ? hero->GetLandingPointInGround(g) : hero->GetLandingPointInWall(g);
        ASSERT_EQ(Vector3::Distance(hero->object().position(), L), c.reach) << "the set-up is exact";
        HitAt(block, g);
        MoveLog moved = Follow();
        EXPECT_EQ(moved.webFrame >= 0, c.web);
        const char* first = c.fromWall ? "Wall Shoot To Ground" : "Ground Shoot To Wall";
        EXPECT_NEAR(moved.tweenFrame * kFrame, c.tweenAt * Clip(first), 1.5f * kFrame);
        // Such a short flight lands before the rest of the shoot clip: no fly state follows.
        for (auto& s : moved.states) EXPECT_EQ(s.rfind("Fly", 0), std::string::npos) << s;
        EXPECT_NEAR(Vector3::Distance(hero->object().position(), L), 0.0f, 1e-4f);
        TearDownRoom();
    }
}
