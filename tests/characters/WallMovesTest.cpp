// The hero's moves from a wall: up and down the wall block he clings to (and nothing for another
// block on his side), across the room with the turn on arrival, and up to a ceiling with his
// back to the landing point.
#include "HeroFixture.h"
#include "platform/log.h"
#include "support/decisions.h"

using namespace herotest;

namespace {

// The distinct states from the first one on, without the ones before `from`.
std::vector<std::string> From(const std::vector<std::string>& states, const std::string& from) {
    auto it = std::find(states.begin(), states.end(), from);
    return {it, states.end()};
}

}  // namespace

class WallMoves : public HeroRoom {
protected:
    // Ground, two wall blocks one above the other on the left (faces at x = -5), a wall on the
    // right (face at x = 5) and a ceiling; the hero jumps from the ground onto the lower left
    // block and lands at (-4.78, 1.75) facing it.
    void OnLeftWall() {
        Ground();
        Box("WallLow", {-5.5f, 2.5f, 0}, {1, 5, 2});
        Box("WallHigh", {-5.5f, 7.5f, 0}, {1, 5, 2});
        Box("WallRight", {5.5f, 5, 0}, {1, 10, 2});
        Box("Ceil", {0, 10.5f, 0}, {20, 1, 2});
        MakeHero({-3, 0, 0});
        ShootAt({-5, 2, 0});
        Follow();
        Frames(40);
        ASSERT_EQ(hero->placeType, PlaceType::Wall);
        ASSERT_EQ(hero->landingCollider()->object().name(), "WallLow");
        ASSERT_TRUE(hero->flip) << "he faces the wall on his left";
    }
};

TEST_F(WallMoves, AlongHisOwnWallBlockOnlyAndStandingOtherwise) {
    struct Case {
        const char* name;
        Vector3 first;       // a shot that puts him at his starting height (none when zero)
        Vector3 target;
        bool duringAWait;    // shot while an earlier move still waits on his spot
        std::vector<std::string> states;  // from the first state of the move on
        float seconds;       // the run's length (0: not timed)
        Vector3 L;
    };
    const Vector3 start{-4.78f, 1.75f, 0};
    const Case cases[] = {
        // Up his wall at half speed: no landing state, the wall's idle state at the end.
        {"up", {}, {-5, 4, 0}, false, {"Wall Run Up To Wall", "Wall Idle"}, 2 * 2.0f / 10, {-4.78f, 3.75f, 0}},
        // Down his wall: the straight drop's states, then the wall's landing (a short drop lands
        // before the rest of the fall clip, so no fly state).
        {"down", {}, {-5, 0.5f, 0}, false, {"Fall Straight From Wall To Ground", "Wall Landing", "Wall Idle"}, 0,
         {-4.78f, 0.25f, 0}},
        // Another block on his side: no run, he stays on his spot, standing.
        {"another block", {}, {-5, 6, 0}, false, {"Wall Idle"}, 0, start},
        {"another block, during a wait", {4, 0, 0}, {-5, 6, 0}, true, {"Wall Idle"}, 0, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        OnLeftWall();
        if (c.duringAWait) {
            ShootAt(c.first);  // down to the ground: the swing waits a quarter clip first
            Frames(2);
            ASSERT_TRUE(hero->isMovingFlag());
            ASSERT_EQ(hero->object().position(), start);
        }
        testsupport::JournalSince journal(*world);
        ShootAt(c.target);
        const bool noRun = c.L == start;
        EXPECT_EQ(journal.HasNoRun(Characters::NoRunReason::kNotHisWall), noRun);
        MoveLog moved = Follow();
        Frames(60);
        moved.Record(*hero, 1000);
        EXPECT_EQ(From(moved.states, c.states.front()), c.states);
        if (c.seconds > 0) {
            EXPECT_NEAR(moved.landFrame * kFrame, c.seconds, 2.5f * kFrame);
        }
        EXPECT_NEAR(Vector3::Distance(hero->object().position(), c.L), 0.0f, 1e-4f);
        EXPECT_FALSE(hero->isMovingFlag()) << "a hero who stands is never taken for a moving one";
        EXPECT_EQ(hero->placeType, PlaceType::Wall);
        TearDownRoom();
    }
}

TEST_F(WallMoves, AcrossTheRoomHeTurnsAboutOnArrival) {
    OnLeftWall();
    testsupport::JournalSince journal(*world);
    ShootAt({5, 3, 0});
    EXPECT_TRUE(journal.Has(testsupport::Shot("WallRight", PositionType::Left, PlaceType::Wall,
                                              Characters::HeroRoutine::MoveFromWallToWall)));
    MoveLog moved;
    bool flipInFlight = false;
    for (int f = 0; f < 600 && (moved.landFrame < 0 || hero->moveTween()); ++f) {
        moved.Record(*hero, f);
        if (hero->moveTween()) flipInFlight = hero->flip;
        world->Frame(kFrame);
    }
    Frames(60);
    moved.Record(*hero, 1000);
    const std::vector<std::string> expected = {"Wall Shoot To Wall", "Fly From Wall To Wall",
                                               "Before Wall Landing From Wall", "Wall Landing", "Wall Idle"};
    EXPECT_EQ(From(moved.states, "Wall Shoot To Wall"), expected);
    EXPECT_GE(moved.webFrame, 0);
    EXPECT_TRUE(flipInFlight) << "he crosses with his back to the far wall";
    EXPECT_FALSE(hero->flip) << "and faces it once there";
    EXPECT_NEAR(Vector3::Distance(hero->object().position(), Vector3{5 - 0.22f, 3 - 0.25f, 0}), 0.0f, 1e-4f);
    EXPECT_EQ(hero->landingCollider()->object().name(), "WallRight");
    EXPECT_FALSE(hero->webRopeRight->isShooting());
}

TEST_F(WallMoves, ToACeilingHeTurnsHisBackToTheLandingPoint) {
    struct Case {
        const char* name;
        float gx;  // the ceiling point, the hero at x = 0
        bool flip;
    };
    const Case cases[] = {
        {"straight above: the -90 side", 0, true},
        {"to his left: +90", -2, false},
        {"to his right: -90", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        engine::Object* ceil = Box("Ceil", {0, 9.5f, 0}, {20, 1, 2});
        MakeHero({0, 3, 0}, PlaceType::Wall, !c.flip);
        HitAt(ceil, {c.gx, 9, 0});
        EXPECT_EQ(hero->flip, c.flip);
        MoveLog moved = Follow();
        Frames(60);
        moved.Record(*hero, 1000);
        const std::vector<std::string> expected = {"Wall Shoot To Ceil", "Fly From Wall To Ceil", "Ceil Landing",
                                                   "Ceil Idle"};
        EXPECT_EQ(From(moved.states, "Wall Shoot To Ceil"), expected);
        EXPECT_EQ(hero->flip, c.flip) << "no turn on arrival";
        EXPECT_NEAR(Vector3::Distance(hero->object().position(), Vector3{c.gx, 9 - 0.6f, 0}), 0.0f, 1e-4f);
        EXPECT_EQ(hero->placeType, PlaceType::Ceil);
        TearDownRoom();
    }
}
