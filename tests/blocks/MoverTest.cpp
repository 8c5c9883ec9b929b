// Moving and spinning blocks: the waypoint loop (several points, one point, a waypoint that rides
// along), slow motion, the spin about the own forward axis both ways, and the designer data that
// the content check refuses and play survives.
#include <gtest/gtest.h>

#include <cmath>

#include "BlocksFixture.h"
#include "blocks/MovableBlock.h"
#include "blocks/RotatableBlock.h"
#include "platform/log.h"

using namespace blockstest;

namespace {

class MoverRoom : public BlockRoom {
protected:
    // Waypoints are created without a parent, so they stay put while the block moves. The block is
    // left in the world after return, so a test that loops destroys it before the next case.
    Blocks::MovableBlock* Mover(Vector3 at, const std::vector<Vector3>& points, float speed) {
        engine::Object* o = w.CreateObject("Mover");
        o->setPosition(at);
        auto* m = o->AddComponent<Blocks::MovableBlock>();
        for (size_t i = 0; i < points.size(); ++i) {
            engine::Object* p = w.CreateObject("P" + std::to_string(i));
            p->setPosition(points[i]);
            m->positions.emplace_back(p);
        }
        m->speed = speed;
        return m;
    }
};

}  // namespace

TEST_F(MoverRoom, ABlockVisitsItsWaypointsInOrderAtItsSpeedAndLoops) {
    struct Case {
        const char* name;
        float timeScale;
    };
    for (const Case& c : {Case{"normal time", 1.0f}, Case{"slow motion", 0.1f}}) {
        SCOPED_TRACE(c.name);
        w.time().timeScale = c.timeScale;
        // From the origin: 2 right, 2 up, 2 left, then back to the first point (2.83 away).
        Blocks::MovableBlock* m = Mover({0, 0, 0}, {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 2.0f);
        std::vector<int> arrivals;
        std::vector<int> arrivalFrames;
        int frame = 0;
        int lastIndex = 0;
        // Five arrivals take 1 + 1 + 1 + 1.41 + 1 s of game time, about 3250 frames in slow
        // motion. The frame bound lies far above that and only ends the loop for a block that
        // stops arriving.
        while (arrivals.size() < 5 && frame < 20000) {
            Frames(1);
            ++frame;
            // A change of the next index marks an arrival, and the old index is the point just
            // reached. Going on to 0 and 1 after 2 is what proves the loop wraps.
            if (m->nextPosIndex() != lastIndex) {
                arrivals.push_back(lastIndex);
                arrivalFrames.push_back(frame);
                lastIndex = m->nextPosIndex();
            }
        }
        EXPECT_EQ(arrivals, (std::vector<int>{0, 1, 2, 0, 1}));
        // 1 s per 2 units of game time, plus the standing frame at each arrival.
        const float framesPerSecond = 60.0f / c.timeScale;
        // Asserted rather than expected, because the lines below index up to element 3 and the
        // loop may have ended on its frame bound.
        ASSERT_EQ(arrivalFrames.size(), 5u);
        EXPECT_NEAR(arrivalFrames[0], 1.0f * framesPerSecond, 2);
        EXPECT_NEAR(arrivalFrames[1] - arrivalFrames[0], 1.0f * framesPerSecond, 2);
        // The gap between the third and fourth arrivals is the diagonal from (0, 2) back to (2,
        // 0): 2.83 units at speed 2 is 1.41 s, about 85 frames at normal time and 849 in slow
        // motion.
        EXPECT_NEAR(arrivalFrames[3] - arrivalFrames[2], std::sqrt(8.0f) / 2.0f * framesPerSecond, 2);
        w.Destroy(&m->object());
        Frames(1);
    }
}

TEST_F(MoverRoom, AtAWaypointTheBlockStandsOneFrameAndASinglePointHoldsItThere) {
    Blocks::MovableBlock* m = Mover({0, 0, 0}, {{1, 0, 0}}, 3.0f);
    // One unit at speed 3 takes about 20 frames, so most of this second is spent at the point. A
    // frame's step is 0.05, far more than the tolerance below, so an overshoot would show.
    Seconds(1.0f);
    EXPECT_TRUE(Near(m->object().position(), {1, 0, 0}, 1e-6f)) << "it stops exactly on the point";
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        EXPECT_EQ(m->nextPosIndex(), 0);
        EXPECT_TRUE(Near(m->object().position(), {1, 0, 0}, 1e-6f));
    }
    // A point that moves away is followed from where the block stands.
    m->positions[0]->setPosition({1, 3, 0});
    // Half a second at speed 3 covers 1.5 of the 3 units up to the moved point. The tolerance
    // allows for little more than one frame's step.
    Seconds(0.5f);
    EXPECT_TRUE(Near(m->object().position(), {1, 1.5f, 0}, 0.06f));
}

TEST_F(MoverRoom, AWaypointInsideTheBlocksOwnTreeRidesAlongAndIsNeverReached) {
    // The list starts empty because the rider needs the block as its parent, so the block must
    // exist first.
    Blocks::MovableBlock* m = Mover({0, 0, 0}, {}, 1.0f);
    engine::Object* rider = w.CreateObject("Rider", &m->object());
    rider->setLocalPosition({1, 0, 0});
    m->positions.emplace_back(rider);
    Seconds(3.0f);
    // The rider keeps its lead of 1 unit, so the block chases it along +x for the whole 3 s at
    // speed 1 and the index never advances.
    EXPECT_NEAR(m->object().position().x, 3.0f, 0.05f);
    EXPECT_EQ(m->nextPosIndex(), 0);
}

TEST_F(MoverRoom, ASpinnerTurnsAboutItsOwnForwardAxisBothWaysAndSlowsWithTime) {
    struct Case {
        float speed;
        float timeScale;
        float seconds;
        float expectedDegrees;  // about the own forward axis
    };
    // The expected angle is speed times time scale times seconds: 90 degrees per second at scale
    // 0.1 for 1 s gives 9.
    const Case cases[] = {{10, 1, 1, 10}, {-10, 1, 1, -10}, {90, 0.1f, 1, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        w.time().timeScale = c.timeScale;
        // A parent tilted about y: the turn is in the block's own space, not the world's.
        engine::Object* parent = w.CreateObject("Tilt");
        parent->setEulerAngles({0, 40, 0});
        engine::Object* o = w.CreateObject("Spinner", parent);
        o->setLocalEulerAngles({0, 0, 30});
        o->AddComponent<Blocks::RotatableBlock>()->speed = c.speed;
        Frames(1);  // it starts
        const engine::Quaternion before = o->localRotation();
        Frames(static_cast<int>(c.seconds * 60));
        // Multiplying by the inverse of the earlier local rotation leaves only the turn made
        // since, seen in the spinner's own axes. The starting 30 degrees cancel out, and the
        // parent's tilt does not enter local rotations.
        const engine::Quaternion turn = before.inverse() * o->localRotation();
        // The turn is about local z only, by the expected angle.
        const Vector3 axisPart{turn.x, turn.y, turn.z};
        EXPECT_NEAR(std::fabs(turn.x) + std::fabs(turn.y), 0.0f, 1e-4f);
        // A turn by angle a about z has z = sin(a/2) and w = cos(a/2), so twice the atan2 gives a
        // back with its sign. That sign tells the -10 case from the 10 case.
        const float degrees = 2.0f * std::atan2(axisPart.z, turn.w) * 57.29578f;
        EXPECT_NEAR(degrees, c.expectedDegrees, 0.05f);
        w.Destroy(parent);
        w.time().timeScale = 1;
    }
}

TEST_F(MoverRoom, BadMoverDataIsReportedAndTheBlockStandsStillInPlay) {
    struct Case {
        const char* name;
        int points;  // waypoints created
        bool unsetOne;
        float speed;
        const char* field;
    };
    const Case cases[] = {
        {"no waypoints", 0, false, 1.0f, "positions"},
        {"an unset waypoint", 2, true, 1.0f, "positions"},
        {"zero speed", 1, false, 0.0f, "speed"},
        {"negative speed", 1, false, -2.0f, "speed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vector3> points;
        // Points lie at x = 3, 4 and so on, away from the block's start, so standing still cannot
        // be mistaken for having arrived.
        for (int i = 0; i < c.points; ++i) points.push_back({3.0f + i, 0, 0});
        Blocks::MovableBlock* m = Mover({0, 0, 0}, points, c.speed);
        // Slot 0 is the one the block heads for first. The list keeps its two entries, so this
        // differs from having no waypoints.
        if (c.unsetOne) m->positions[0] = nullptr;
        engine::Validation v;
        m->Validate(v);
        ASSERT_EQ(v.errors.size(), 1u);
        EXPECT_NE(v.errors[0].find(c.field), std::string::npos) << v.errors[0];

        // The capture opens after Validate, so the message counted below comes from play. A report
        // on each frame would give about 60 instead of 1.
        engine::LogCapture log;
        Seconds(1.0f);
        EXPECT_TRUE(Near(m->object().position(), {0, 0, 0})) << "it stands still rather than running off";
        EXPECT_EQ(Logged(log, "MovableBlock"), 1) << "reported once";
        w.Destroy(&m->object());
    }
    // The counterpart to the cases above: one set waypoint and a positive speed must pass without
    // an error.
    Blocks::MovableBlock* good = Mover({0, 0, 0}, {{1, 0, 0}}, 1.0f);
    engine::Validation v;
    good->Validate(v);
    EXPECT_TRUE(v.errors.empty());
}

TEST_F(MoverRoom, TheShippedMoverAndSpinnerTemplatesCheckCleanAndMove) {
    engine::Object* mover = Place("Blocks/MovingBlock");
    engine::Object* spinner = Place("Blocks/RotatingBlock", {0, 5, 0});
    EXPECT_TRUE(ValidationErrors(*mover).empty());
    EXPECT_TRUE(ValidationErrors(*spinner).empty());
    // Movement is measured on the child named Block, not on the template's root.
    const Vector3 start = mover->Find("Block")->position();
    Seconds(0.5f);
    EXPECT_GT((mover->Find("Block")->position() - start).magnitude(), 0.5f);
    // Comparing with identity shows a turn only as long as the template starts out unrotated.
    EXPECT_NE(spinner->localRotation(), engine::Quaternion::identity());
}
