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

TEST_F(WallMoves, EveryMoveFromAWallKeepsItsTimeline) {
    // On the left wall (face x = -5) at (-4.78, 3), facing it, at speed 4 (long flights); the
    // ground's top at y = 0, the right wall's face at x = 5, the ceiling's underside at y = 9. A
    // row may add a pillar whose left face stands `pillarFace` to his right, at his height.
    const float speed = 4;
    const float SG = Clip("Wall Shoot To Ground"), FS = Clip("Fall Straight From Wall To Ground");
    const float SC = Clip("Wall Shoot To Ceil"), SW = Clip("Wall Shoot To Wall");
    const float WG = Clip("Before Ground Landing From Wall"), WW = Clip("Before Wall Landing From Wall");
    struct Case {
        const char* name;
        const char* block;  // what the shot hits
        Vector3 g;
        float pillarFace;   // 0: no pillar
        const char* first;
        const char* fly;
        const char* windUp;
        Timeline t;
        Vector3 L;
    };
    const Case cases[] = {
        // A quarter clip, the right web and another quarter; the rope goes as the swing starts.
        {"swing to the ground", "Ground", {-2, 0, 0}, 0, "Wall Shoot To Ground", "Fly From Wall To Ground",
         "Before Ground Landing From Wall", {After({0.25f * SG, 0.25f * SG}), After({0.25f * SG, 0.25f * SG, 0.5f * SG}), WG, Rope::Right}, {-2, 0, 0}},
        // Half the fall clip before he lets go, the other half falling; no web, no wind-up.
        {"drop to the ground", "Ground", {-4.2f, 0, 0}, 0, "Fall Straight From Wall To Ground",
         "Fly Straight From Wall To Ground", "Before Ground Landing From Wall", {After({0.5f * FS}), After({0.5f * FS, 0.5f * FS}), -1, Rope::None},
         {-4.2f, 0, 0}},
        // Up to a ceiling: the fly state comes with the flight, and no wind-up.
        {"up to the ceiling", "Ceil", {-3, 9, 0}, 0, "Wall Shoot To Ceil", "Fly From Wall To Ceil", "",
         {After({0.25f * SC, 0.25f * SC}), After({0.25f * SC, 0.25f * SC}), -1, Rope::Right}, {-3, 8.4f, 0}},
        // Across: 0.15 of the clip, the web, 0.25 more; the wind-up one clip before touch-down...
        {"across the room", "WallRight", {5, 3, 0}, 0, "Wall Shoot To Wall", "Fly From Wall To Wall",
         "Before Wall Landing From Wall", {After({0.15f * SW, 0.25f * SW}), After({0.15f * SW, 0.25f * SW, 0.6f * SW}), WW, Rope::Right}, {4.78f, 2.75f, 0}},
        // ... half a clip when the rest of the flight is shorter than the clip ...
        {"across to a pillar 2.8 away", "Pillar", {-1.76f, 3, 0}, -1.76f, "Wall Shoot To Wall",
         "Fly From Wall To Wall", "Before Wall Landing From Wall", {After({0.15f * SW, 0.25f * SW}), After({0.15f * SW, 0.25f * SW, 0.6f * SW}), 0.5f * WW, Rope::Right},
         {-1.98f, 2.75f, 0}},
        // ... none when even that is longer ...
        {"across to a pillar 2.2 away", "Pillar", {-2.36f, 3, 0}, -2.36f, "Wall Shoot To Wall",
         "Fly From Wall To Wall", "Before Wall Landing From Wall", {After({0.15f * SW, 0.25f * SW}), After({0.15f * SW, 0.25f * SW, 0.6f * SW}), -1, Rope::Right},
         {-2.58f, 2.75f, 0}},
        // ... and no fly state either when he lands before the rest of the shoot clip is over.
        {"across to a pillar 1.85 away", "Pillar", {-2.71f, 3, 0}, -2.71f, "Wall Shoot To Wall",
         "Fly From Wall To Wall", "Before Wall Landing From Wall", {After({0.15f * SW, 0.25f * SW}), -1, -1, Rope::Right},
         {-2.93f, 2.75f, 0}},
        // Along his own wall: up at half speed with no wait, down as the straight drop.
        {"up his wall", "WallLeft", {-5, 6, 0}, 0, "Wall Run Up To Wall", "Fly Straight From Wall To Ground", "",
         {0, -1, -1, Rope::None}, {-4.78f, 5.75f, 0}},
        {"down his wall", "WallLeft", {-5, 0.5f, 0}, 0, "Fall Straight From Wall To Ground",
         "Fly Straight From Wall To Ground", "", {After({0.5f * FS}), After({0.5f * FS, 0.5f * FS}), -1, Rope::None}, {-4.78f, 0.25f, 0}},
        // A landing point level with him: the drop down his wall, to where he is.
        {"down his wall to his own height", "WallLeft", {-5, 3.25f, 0}, 0, "Fall Straight From Wall To Ground",
         "Fly Straight From Wall To Ground", "", {After({0.5f * FS}), -1, -1, Rope::None}, {-4.78f, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Ground();
        Box("WallLeft", {-5.5f, 5, 0}, {1, 10, 2});
        Box("WallRight", {5.5f, 5, 0}, {1, 10, 2});
        Box("Ceil", {0, 9.5f, 0}, {20, 1, 2});
        if (c.pillarFace != 0) Box("Pillar", {c.pillarFace + 0.5f, 3, 0}, {1, 2, 2});
        MakeHero({-4.78f, 3, 0}, PlaceType::Wall, true);
        hero->speed = speed;
        const Vector3 start = hero->object().position();
        HitAt(world->FindByPath(c.block), c.g);
        MoveLog moved = Follow();
        EXPECT_EQ(moved.states.front(), c.first);
        ExpectTimeline(moved, c.fly, c.windUp, c.t);
        const bool run = std::string(c.first) == "Wall Run Up To Wall";
        EXPECT_NEAR(moved.landAt() - moved.tweenAt(), Vector3::Distance(start, c.L) / speed * (run ? 2 : 1),
                    1.1f * kFrame)
            << "the flight's length";
        EXPECT_NEAR(Vector3::Distance(hero->object().position(), c.L), 0.0f, 1e-3f);
        TearDownRoom();
    }
}
