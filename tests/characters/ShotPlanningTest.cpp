// Shot planning: which routine each cell chooses, the side of a block a hit lies on, and the
// landing points with their probe rules.
#include <stdexcept>

#include "HeroFixture.h"
#include "platform/log.h"
#include "support/decisions.h"

using namespace herotest;
using Characters::Hero;
using R = Characters::HeroRoutine;

TEST(ShotPlanning, EveryCellChoosesItsRoutine) {
    // Every place and side, with the routine for: no flag, attack, repel, attack and repel.
    struct Row {
        PlaceType place;
        PositionType side;
        R plain, attack, repel, both;
    };
    using P = PlaceType;
    using S = PositionType;
    const Row rows[] = {
        // From the ground only a wall shot can attack; the repel flag changes nothing.
        {P::Ground, S::Left, R::MoveFromGroundToWall, R::AttackFromGroundToWall, R::MoveFromGroundToWall,
         R::AttackFromGroundToWall},
        {P::Ground, S::Right, R::MoveFromGroundToWall, R::AttackFromGroundToWall, R::MoveFromGroundToWall,
         R::AttackFromGroundToWall},
        {P::Ground, S::Bottom, R::MoveFromGroundToCeil, R::MoveFromGroundToCeil, R::MoveFromGroundToCeil,
         R::MoveFromGroundToCeil},
        {P::Ground, S::Above, R::MoveFromGroundToGround, R::MoveFromGroundToGround, R::MoveFromGroundToGround,
         R::MoveFromGroundToGround},
        // From a wall a ceiling shot never attacks.
        {P::Wall, S::Left, R::MoveFromWallToWall, R::AttackFromWall, R::MoveFromWallToWall, R::AttackFromWall},
        {P::Wall, S::Right, R::MoveFromWallToWall, R::AttackFromWall, R::MoveFromWallToWall, R::AttackFromWall},
        {P::Wall, S::Bottom, R::MoveFromWallToCeil, R::MoveFromWallToCeil, R::MoveFromWallToCeil,
         R::MoveFromWallToCeil},
        {P::Wall, S::Above, R::MoveFromWallToGround, R::AttackFromWallToGround, R::MoveFromWallToGround,
         R::AttackFromWallToGround},
        // From the ceiling only a ground shot can attack.
        {P::Ceil, S::Left, R::MoveFromCeilToWall, R::MoveFromCeilToWall, R::MoveFromCeilToWall,
         R::MoveFromCeilToWall},
        {P::Ceil, S::Right, R::MoveFromCeilToWall, R::MoveFromCeilToWall, R::MoveFromCeilToWall,
         R::MoveFromCeilToWall},
        {P::Ceil, S::Bottom, R::MoveFromCeilToCeil, R::MoveFromCeilToCeil, R::MoveFromCeilToCeil,
         R::MoveFromCeilToCeil},
        {P::Ceil, S::Above, R::MoveFromCeilToGround, R::AttackFromCeilToGround, R::MoveFromCeilToGround,
         R::AttackFromCeilToGround},
        // From the air the attack wins over the repel on side and top faces; the underside never
        // attacks and takes the repel.
        {P::Air, S::Left, R::MoveFromAir, R::AttackFromAir, R::MoveFromAirAfterRepel, R::AttackFromAir},
        {P::Air, S::Right, R::MoveFromAir, R::AttackFromAir, R::MoveFromAirAfterRepel, R::AttackFromAir},
        {P::Air, S::Bottom, R::MoveFromAir, R::MoveFromAir, R::MoveFromAirAfterRepel, R::MoveFromAirAfterRepel},
        {P::Air, S::Above, R::MoveFromAir, R::AttackFromAir, R::MoveFromAirAfterRepel, R::AttackFromAir},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(ToString(r.place) + " " + ToString(r.side));
        EXPECT_EQ(Hero::ChooseRoutine(r.place, r.side, false, false), r.plain);
        EXPECT_EQ(Hero::ChooseRoutine(r.place, r.side, true, false), r.attack);
        EXPECT_EQ(Hero::ChooseRoutine(r.place, r.side, false, true), r.repel);
        EXPECT_EQ(Hero::ChooseRoutine(r.place, r.side, true, true), r.both);
    }
    EXPECT_THROW(Hero::ChooseRoutine(P::Ground, static_cast<S>(7), false, false), std::out_of_range);
    EXPECT_THROW(Hero::ChooseRoutine(static_cast<P>(9), S::Left, false, false), std::out_of_range);
    EXPECT_THROW(Hero::GetPlaceTypeByPositionType(static_cast<S>(-1)), std::out_of_range);
}

class ShotPlanningRoom : public HeroRoom {};

TEST_F(ShotPlanningRoom, SidesOfABlockAtTheirBoundaries) {
    // A block from (-1, -1) to (1, 1).
    auto* block = Box("Block", {0, 0, 0}, {2, 2, 2})->GetComponent<engine::BoxCollider>();
    struct Case {
        Vector3 p;
        PositionType side;
    };
    const Case cases[] = {
        {{-1, 1, 0}, PositionType::Left},          // the top-left corner: the side face wins
        {{-0.9995f, 1, 0}, PositionType::Left},    // within 0.001 of the left edge, on the top
        {{-0.998f, 1, 0}, PositionType::Above},
        {{1, -1, 0}, PositionType::Right},
        {{0.9995f, 0, 0}, PositionType::Right},
        {{0, -1, 0}, PositionType::Bottom},
        {{0, -0.9995f, 0}, PositionType::Bottom},
        {{0, -0.998f, 0}, PositionType::Above},
        {{0, 1, 0}, PositionType::Above},
        {{0, 0, -1}, PositionType::Above},          // a front face counts as the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + ", " + std::to_string(c.p.y) + ", " + std::to_string(c.p.z));
        EXPECT_EQ(Hero::GetPositionType(c.p, *block), c.side);
    }
    EXPECT_EQ(Hero::GetPlaceTypeByPositionType(PositionType::Left), PlaceType::Wall);
    EXPECT_EQ(Hero::GetPlaceTypeByPositionType(PositionType::Right), PlaceType::Wall);
    EXPECT_EQ(Hero::GetPlaceTypeByPositionType(PositionType::Bottom), PlaceType::Ceil);
    EXPECT_EQ(Hero::GetPlaceTypeByPositionType(PositionType::Above), PlaceType::Ground);
}

TEST_F(ShotPlanningRoom, LandingPointsFollowTheProbeCounts) {
    Ground();
    MakeHero({0, 0, 0});
    // Two thin slabs around a point make the probe there meet two surfaces.
    auto doubleAt = [&](Vector3 p) {
        Box("ProbeA", {p.x, p.y, -0.5f}, {0.2f, 0.2f, 0.2f});
        Box("ProbeB", {p.x, p.y, 0.5f}, {0.2f, 0.2f, 0.2f});
    };
    struct Case {
        const char* name;
        int kind;  // 0 wall, 1 ceiling, 2 ground
        Vector3 g;
        bool twoAtProbe;
        Vector3 probe;  // where the slabs go when twoAtProbe
        Vector3 L;
    };
    const Case cases[] = {
        // Wall: 0.22 off the face toward the hero, 0.25 lower unless the probe meets two.
        {"wall right, above, lone", 0, {4, 3, 0}, false, {}, {4 - 0.22f, 3 - 0.25f, 0}},
        {"wall left, below, doubled", 0, {-4, -2, 0}, true, {-4, -2 + 0.25f, 0}, {-4 + 0.22f, -2, 0}},
        {"wall level with the hero's x", 0, {0, 3, 0}, false, {}, {0, 3, 0}},
        // Ceiling: 0.6 below; 0.25 back toward the hero when the probe beyond meets two.
        {"ceiling, lone", 1, {3, 6, 0}, false, {}, {3, 6 - 0.6f, 0}},
        {"ceiling, doubled", 1, {3, 6, 0}, true, {3 + 0.25f, 6, 0}, {3 - 0.25f, 6 - 0.6f, 0}},
        {"ceiling left, doubled", 1, {-3, 6, 0}, true, {-3 - 0.25f, 6, 0}, {-3 + 0.25f, 6 - 0.6f, 0}},
        // Ground: the ceiling's rule at the grapple point's own height.
        {"ground, doubled", 2, {2, 1, 0}, true, {2 + 0.25f, 1, 0}, {2 - 0.25f, 1, 0}},
        {"ground, lone", 2, {-2, 1, 0}, false, {}, {-2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.twoAtProbe) doubleAt(c.probe);
        Vector3 L = c.kind == 0 ? hero->GetLandingPointInWall(c.g)
                                : c.kind == 1 ? hero->GetLandingPointInCeil(c.g) : hero->GetLandingPointInGround(c.g);
        EXPECT_NEAR(L.x, c.L.x, 1e-5f);
        EXPECT_NEAR(L.y, c.L.y, 1e-5f);
        EXPECT_EQ(L.z, 0.0f);
        for (auto* name : {"ProbeA", "ProbeB"})
            if (auto* o = world->FindByPath(name)) world->DestroyImmediate(o);
    }
}

TEST_F(ShotPlanningRoom, AMissStoresTheDirectionAndLeavesTheMoveRunning) {
    Ground();
    Box("Ceil", {0, 9.5f, 0}, {20, 1, 2});
    MakeHero({0, 0, 0});
    ShootAt({0, 9, 0});
    Frames(30);
    const engine::Tween running = hero->moveTween();
    ASSERT_TRUE(running.IsActive());
    testsupport::JournalSince journal(*world);
    hero->Shoot({0, 0, 0}, {0, 0, -1});  // straight into the screen: no surface
    EXPECT_TRUE(journal.HasMiss());
    EXPECT_EQ(hero->GetMoveDirection(), (Vector3{0, 0, -1}));
    EXPECT_TRUE(running.IsActive());
    hero->Shoot({1, 1, 0}, {1, 1, 0});  // a zero line: a zero direction, no NaN
    EXPECT_EQ(hero->GetMoveDirection(), Vector3{});
    EXPECT_TRUE(running.IsActive());
}
