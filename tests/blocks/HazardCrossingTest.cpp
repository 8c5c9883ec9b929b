// Lasers, saws, flames and spikes kill by what their shape meets at each physics step: a body that
// the beam starts inside, or one that went across the hazard between two steps, dies like one
// that walks into it; a body that passes beside it lives.
#include <gtest/gtest.h>

#include "BlocksFixture.h"
#include "blocks/Laser.h"
#include "platform/log.h"
#include "support/decisions.h"

using namespace blockstest;

namespace {

class Crossing : public BlockRoom {
protected:
    // Frames until at least one physics step has run.
    void Step() {
        const int64_t before = physics->stepCount();
        while (physics->stepCount() == before) Frames(1);
    }
};

}  // namespace

TEST_F(Crossing, EveryHazardKillsWhatCrossesItWhateverTheMove) {
    enum class Move {
        WalkThrough,  // 0.15 per frame along the floor
        JumpAcross,   // from 2.5 before it to 2.5 past it between two steps
        StandBeside,  // 1.5 off it, still
    };
    struct Case {
        const char* name;
        const char* hazard;
        Vector3 at;     // where the hazard stands (a laser points up to a roof over it)
        float feetY;    // the body's height
        Move move;
        bool dies;
        const char* cause;
    };
    const Case cases[] = {
        // The beam starts inside a body that passes low over the emitter.
        {"laser, low over the emitter", "Blocks/LaserAlwaysOn", {0, 0.25f, 0}, 0, Move::WalkThrough, true, "laser"},
        {"laser, a body's height up", "Blocks/LaserAlwaysOn", {0, 0.25f, 0}, 0.4f, Move::WalkThrough, true, "laser"},
        {"laser, across between two steps", "Blocks/LaserAlwaysOn", {0, 0.25f, 0}, 0.4f, Move::JumpAcross, true,
         "laser"},
        {"laser, across above the roof it stops at", "Blocks/LaserAlwaysOn", {0, 0.25f, 0}, 3.2f, Move::JumpAcross,
         false, ""},
        {"laser, beside it", "Blocks/LaserAlwaysOn", {0, 0.25f, 0}, 0, Move::StandBeside, false, ""},
        {"saw, across between two steps", "Blocks/Saw", {0, 0.6f, 0}, 0, Move::JumpAcross, true, "saw"},
        {"flame, across between two steps", "Blocks/Flame", {0, 0, 0}, 0, Move::JumpAcross, true, "flame"},
        {"spikes, across between two steps", "Blocks/Spikes", {0, 0, 0}, 0, Move::JumpAcross, true, "spikes"},
        {"spikes, beside them", "Blocks/Spikes", {0, 0, 0}, 0, Move::StandBeside, false, ""},
    };
    float z = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::JournalSince journal(w);
        engine::Object* hazard = Place(c.hazard, c.at + Vector3{0, 0, z});
        engine::Object* roof = nullptr;
        if (auto* laser = hazard->GetComponent<Blocks::Laser>()) {
            hazard->setEulerAngles({0, 0, 90});  // the beam goes up
            roof = Wall("Roof", {0, 2.75f, z}, {1.2f, 0.5f, 2});
            ASSERT_TRUE(laser->active());
        }
        // (Walking from -2.52, no frame puts the body's side exactly on the beam.)
        const float startX = c.move == Move::StandBeside ? -1.5f : (c.move == Move::WalkThrough ? -2.52f : -2.5f);
        Characters::Hero* hero = MakeHero({startX, c.feetY, z});
        Step();
        Step();
        switch (c.move) {
            case Move::WalkThrough: Walk(&hero->object(), {0.15f, 0, 0}, 34); break;
            case Move::JumpAcross:
                hero->object().setPosition({2.5f, c.feetY, z});
                Step();
                Step();
                break;
            case Move::StandBeside: Frames(30); break;
        }
        EXPECT_EQ(hero->isDead, c.dies);
        if (c.dies) {
            EXPECT_EQ(journal.Count(testsupport::HeroDead(c.cause)), 1) << testsupport::Describe(journal.entries());
        }
        w.Destroy(hazard);
        w.Destroy(&hero->object());
        if (roof) w.Destroy(roof);
        Frames(1);
        z += 6;
    }
}
