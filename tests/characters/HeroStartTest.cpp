// Where the hero stands when a level starts: the surface his designer-set place names, so that
// his first shot along it runs exactly as it would after a landing there.
#include "HeroFixture.h"
#include "platform/log.h"
#include "support/decisions.h"

using namespace herotest;
using R = Characters::HeroRoutine;

class HeroStart : public HeroRoom {
protected:
    // Ground (top y = 0), a left wall (face x = -5), a right wall (face x = 5) and a ceiling
    // (underside y = 9): every start place has a surface of its own and others in reach.
    void Room() {
        Ground();
        Box("WallLeft", {-5.5f, 5, 0}, {1, 10, 2});
        Box("WallRight", {5.5f, 5, 0}, {1, 10, 2});
        Box("Ceil", {0, 9.5f, 0}, {20, 1, 2});
    }
};

TEST_F(HeroStart, TheFirstShotAlongHisOwnSurfaceRunsAsAfterALanding) {
    struct Case {
        const char* name;
        PlaceType place;
        bool flip;
        Vector3 feet;
        const char* surface;  // the collider he stands on
        Vector3 target;       // a shot along that surface
        R routine;
        Vector3 L;            // where the run ends
        const char* idle;
    };
    const Case cases[] = {
        {"ground", PlaceType::Ground, false, {0, 0, 0}, "Ground", {2, 0, 0}, R::MoveFromGroundToGround, {2, 0, 0},
         "Ground Idle"},
        // On a wall he faces it: the left wall with flip, the right one without.
        {"left wall, up", PlaceType::Wall, true, {-4.78f, 3, 0}, "WallLeft", {-5, 6, 0}, R::MoveFromWallToWall,
         {-4.78f, 5.75f, 0}, "Wall Idle"},
        {"right wall, down", PlaceType::Wall, false, {4.78f, 6, 0}, "WallRight", {5, 3, 0}, R::MoveFromWallToWall,
         {4.78f, 2.75f, 0}, "Wall Idle"},
        // Hanging, his chest may be inside the ceiling block; he still holds it.
        {"ceiling", PlaceType::Ceil, false, {0, 8.4f, 0}, "Ceil", {2, 9, 0}, R::MoveFromCeilToCeil, {2, 8.4f, 0},
         "Ceil Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Room();
        MakeHero(c.feet, c.place, c.flip);
        ASSERT_NE(hero->landingCollider(), nullptr);
        EXPECT_EQ(hero->landingCollider()->object().name(), c.surface);
        EXPECT_EQ(hero->placeType, c.place);
        testsupport::JournalSince journal(*world);
        if (c.place == PlaceType::Ceil)
            HitAt(world->FindByPath("Ceil"), c.target);  // the ray from a chest inside the block
        else
            ShootAt(c.target);
        EXPECT_EQ(hero->lastRoutine(), c.routine);
        EXPECT_FALSE(journal.HasNoRun()) << "the start surface is his own";
        Follow();
        Frames(40);
        EXPECT_NEAR(Vector3::Distance(hero->object().position(), c.L), 0.0f, 1e-3f);
        EXPECT_EQ(hero->placeType, c.place);
        EXPECT_EQ(hero->CurrentAnimationState(), c.idle);
        TearDownRoom();
    }
}
