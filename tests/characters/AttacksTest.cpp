// The hero's attacks: each shot that finds a visible enemy on its line flies the attack of its
// place and side in the attack pose (one wait, then the attack state, rope and flight together)
// and lands; an attack from a wall that finds no other wall starts no run.
#include "HeroFixture.h"
#include "platform/log.h"
#include "support/decisions.h"

using namespace herotest;

class Attacks : public HeroRoom {
protected:
    // Ground, walls with their faces at x = -5 and x = 5, a ceiling with its underside at y = 9.
    void Room() {
        Camera();
        Ground();
        Box("WallLeft", {-5.5f, 5, 0}, {1, 10, 2});
        Box("WallRight", {5.5f, 5, 0}, {1, 10, 2});
        Box("Ceil", {0, 9.5f, 0}, {20, 1, 2});
    }
    // A shot at the target with an enemy on its line, 2 beyond the surface (out of the way).
    void AttackAt(Vector3 target) {
        const Vector3 chest = hero->chestPosition();
        Target("Enemy", target + (target - chest).normalized() * 2.0f);
        ShootAt(target);
    }
};

TEST_F(Attacks, EachPlaceAndSideFliesItsAttackAndLands) {
    struct Case {
        const char* name;
        PlaceType place;  // Air: he first flies up from the ground at x = 0
        Vector3 feet;
        Vector3 target;
        const char* routine;
        std::vector<std::string> states;
        Rope rope;
        float tweenAt;  // real seconds before the flight (and the attack state) starts
        Vector3 L;
        bool flip;      // facing at the end
        float timeScale = 1;
    };
    const Case cases[] = {
        {"ground to wall", PlaceType::Ground, {0, 0, 0}, {5, 2, 0}, "AttackFromGroundToWall",
         {"Ground Shoot To Wall", "Attack From Ground To Wall", "Wall Landing", "Wall Idle"}, Rope::Right,
         After({0.25f * Clip("Ground Shoot To Wall")}), {4.78f, 1.75f, 0}, false},
        // Across the room: a fixed 0.1 s, and he turns about on arrival.
        {"wall to wall", PlaceType::Wall, {-4.78f, 3, 0}, {5, 3, 0}, "AttackFromWall",
         {"Wall Shoot To Wall", "Attack From Wall To Wall", "Wall Landing", "Wall Idle"}, Rope::Right, After({0.1f}),
         {4.78f, 2.75f, 0}, false},
        // ... whatever the clips: under the aiming slow motion that is a whole second.
        {"wall to wall, slowed", PlaceType::Wall, {-4.78f, 3, 0}, {5, 3, 0}, "AttackFromWall",
         {"Wall Shoot To Wall", "Attack From Wall To Wall", "Wall Landing", "Wall Idle"}, Rope::Right, 1.0f,
         {4.78f, 2.75f, 0}, false, Managers::TimeManager::SlowFactor},
        {"wall to ground, swing", PlaceType::Wall, {-4.78f, 3, 0}, {-2, 0, 0}, "AttackFromWallToGround",
         {"Wall Shoot To Ground", "Attack Tilt From Wall To Ground", "Ground Landing", "Ground Idle"}, Rope::Right,
         After({0.25f * Clip("Wall Shoot To Ground")}), {-2, 0, 0}, true},
        // The shoot state gives way to the fall state at once; the wait is half the fall clip.
        {"wall to ground, drop", PlaceType::Wall, {-4.78f, 3, 0}, {-4.2f, 0, 0}, "AttackFromWallToGround",
         {"Fall Straight From Wall To Ground", "Attack Straight From Wall To Ground", "Ground Landing",
          "Ground Idle"},
         Rope::None, After({0.5f * Clip("Fall Straight From Wall To Ground")}), {-4.2f, 0, 0}, true},
        {"ceiling to ground, tilt", PlaceType::Ceil, {0, 8.4f, 0}, {3, 0, 0}, "AttackFromCeilToGround",
         {"Fall Tilt From Ceil To Ground", "Attack Tilt From Ceil To Ground", "Ground Landing", "Ground Idle"},
         Rope::None, After({0.3f * Clip("Fall Tilt From Ceil To Ground")}), {3, 0, 0}, false},
        {"ceiling to ground, straight", PlaceType::Ceil, {0, 8.4f, 0}, {-1, 0, 0}, "AttackFromCeilToGround",
         {"Fall Straight From Ceil To Ground", "Attack Straight From Ceil To Ground", "Ground Landing",
          "Ground Idle"},
         Rope::None, After({0.3f * Clip("Fall Straight From Ceil To Ground")}), {-1, 0, 0}, true},
        {"air to wall", PlaceType::Air, {0, 0, 0}, {5, 5, 0}, "AttackFromAir",
         {"Air Shoot To Wall", "Attack From Air To Wall", "Wall Landing", "Wall Idle"}, Rope::Left, After({0.12f}),
         {4.78f, 4.75f, 0}, false},
        // Toward the ground no rope, however far.
        {"air to ground", PlaceType::Air, {0, 0, 0}, {3, 0, 0}, "AttackFromAir",
         {"Air Shoot To Ground", "Attack From Air To Ground", "Ground Landing", "Ground Idle"}, Rope::None, After({0.12f}),
         {3, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Room();
        const bool air = c.place == PlaceType::Air;
        MakeHero(c.feet, air ? PlaceType::Ground : c.place, c.place == PlaceType::Wall);
        if (air) {
            ShootAt({0, 9, 0});
            Frames(30);
        }
        world->time().timeScale = c.timeScale;
        AttackAt(c.target);
        ASSERT_TRUE(hero->attack());
        EXPECT_EQ(hero->lastRoutine().has_value() ? std::string(ToString(*hero->lastRoutine())) : "", c.routine);
        MoveLog moved = Follow(6000);
        world->time().timeScale = 1;
        Frames(60);
        moved.Record(*hero, 100000);
        EXPECT_EQ(moved.states, c.states);
        // The rope and the flight begin together, in the attack state; no fly state, no wind-up.
        EXPECT_EQ(static_cast<int>(moved.rope), static_cast<int>(c.rope));
        EXPECT_NEAR(moved.tweenAt(), c.tweenAt, 0.5f * kFrame);
        EXPECT_NEAR(moved.At(c.states[1]), moved.tweenAt(), 0.5f * kFrame);
        EXPECT_NEAR(Vector3::Distance(hero->object().position(), c.L), 0.0f, 2e-3f);
        EXPECT_EQ(hero->flip, c.flip);
        EXPECT_FALSE(hero->isMovingFlag());
        TearDownRoom();
    }
}

TEST_F(Attacks, AnAttackFromAWallThatFindsNoOtherWallStartsNoRun) {
    Room();
    MakeHero({-4.78f, 3, 0}, PlaceType::Wall, true);
    ShootAt({0, 0, 0});  // a move under way, still waiting on his spot
    Frames(2);
    ASSERT_TRUE(hero->isMovingFlag());
    testsupport::JournalSince journal(*world);
    AttackAt({-5, 6, 0});  // up his own wall, with an enemy on the line
    EXPECT_TRUE(journal.Has(testsupport::NoRun("WallLeft", PositionType::Right, PlaceType::Wall,
                                               Characters::HeroRoutine::AttackFromWall,
                                               Characters::NoRunReason::kNoOtherWall)))
        << testsupport::Describe(journal.entries());
    Frames(60);
    EXPECT_EQ(hero->object().position(), (Vector3{-4.78f, 3, 0}));
    EXPECT_FALSE(hero->isMovingFlag()) << "he stands";
    EXPECT_FALSE(hero->IsMoving());
    EXPECT_EQ(hero->CurrentAnimationState(), "Wall Idle");
}

TEST_F(Attacks, TheStraightAttackFromAWallEntersItsFallStateEvenWhenItWasCurrent) {
    Room();
    MakeHero({-4.78f, 3, 0}, PlaceType::Wall, true);
    const std::string fall = "Fall Straight From Wall To Ground";
    hero->ChangeAnimationState(fall, 0.25f);
    Frames(20);
    const float into = hero->Animator()->currentNormalizedTime();
    ASSERT_GT(into, 0.2f);
    AttackAt({-4.2f, 0, 0});
    ASSERT_EQ(hero->lastRoutine(), Characters::HeroRoutine::AttackFromWallToGround);
    EXPECT_EQ(hero->CurrentAnimationState(), fall);
    EXPECT_LT(hero->Animator()->currentNormalizedTime(), into) << "started over";
}
