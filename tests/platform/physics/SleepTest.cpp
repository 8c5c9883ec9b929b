// Sleeping bodies: a settled body sleeps, and every push, move, contact or change around it
// wakes it; events with kinematic movers and triggers still come while it sleeps.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// A box dropped onto the floor, run until it sleeps (Bullet needs about two seconds of rest).
struct Settled {
    Scene s;
    Object* floorObj;
    Object* boxObj;
    Rigidbody* rb;
    Settled() {
        floorObj = s.floor();
        boxObj = s.box("Box", {0, 0.6f, 0}, {1, 1, 1}, Body::Dynamic);
        rb = boxObj->GetComponent<Rigidbody>();
        for (int i = 0; i < 600 && !rb->isSleeping(); ++i) s.frames(1);
        s.journal.clear();
    }
};

}  // namespace

TEST(PhysicsSleep, SettledBodySleepsInPlaceAndKeepsItsContact) {
    Settled t;
    ASSERT_TRUE(t.rb->isSleeping());
    const Vector3 rest = t.boxObj->position();
    EXPECT_NEAR(rest.y, 0.5f, 0.02f);
    t.s.frames(120);
    EXPECT_TRUE(t.rb->isSleeping());
    EXPECT_EQ(t.boxObj->position(), rest);
    EXPECT_EQ(t.rb->velocity(), Vector3::zero());
    EXPECT_TRUE(t.s.journal.empty());  // no exit while it lies there asleep
}

// Each way of waking a sleeping body, and what it must do once awake.
TEST(PhysicsSleep, PushesMovesAndChangesWakeIt) {
    struct Case {
        const char* name;
        std::function<void(Settled&)> act;
        std::function<void(Settled&)> check;
    };
    const auto rose = [](Settled& t) { EXPECT_GT(t.boxObj->position().y, 0.6f); };
    const auto fell = [](Settled& t) { EXPECT_LT(t.boxObj->position().y, 0.0f); };
    const Case cases[] = {
        {"impulse", [](Settled& t) { t.rb->AddForce({0, 5, 0}, ForceMode::Impulse); }, rose},
        {"velocity change", [](Settled& t) { t.rb->AddForce({0, 5, 0}, ForceMode::VelocityChange); }, rose},
        {"force", [](Settled& t) { t.rb->AddForce({0, 2000, 0}); }, rose},
        {"set velocity", [](Settled& t) { t.rb->setVelocity({0, 5, 0}); }, rose},
        {"explosion", [](Settled& t) { t.rb->AddExplosionForce(10, {0, -1, 0}, 5, 0, ForceMode::Impulse); }, rose},
        {"moved by code", [](Settled& t) { t.boxObj->setPosition({0, 3, 0}); },
         [](Settled& t) { EXPECT_LT(t.boxObj->position().y, 3.0f); }},
        {"MovePosition", [](Settled& t) { t.rb->MovePosition({2, 3, 0}); },
         [](Settled& t) { EXPECT_LT(t.boxObj->position().y, 3.0f); }},
        {"floor disabled", [](Settled& t) { t.floorObj->GetComponent<BoxCollider>()->setEnabled(false); }, fell},
        {"floor destroyed", [](Settled& t) { t.s.world.Destroy(t.floorObj); }, fell},
        {"floor moved away", [](Settled& t) { t.floorObj->setPosition({0, -0.5f, 40}); }, fell},
        {"gravity flipped", [](Settled& t) { t.s.physics->setGravity({0, 9.81f, 0}); }, rose},
        {"mass changed", [](Settled& t) { t.rb->setMass(3); },
         [](Settled& t) { EXPECT_NEAR(t.boxObj->position().y, 0.5f, 0.02f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settled t;
        ASSERT_TRUE(t.rb->isSleeping());
        c.act(t);
        t.s.frames(1);
        t.s.step();
        EXPECT_FALSE(t.rb->isSleeping());
        t.s.frames(30);
        c.check(t);
    }
}

// A kinematic body (the hero, an enemy, a mover) meets a sleeping body: both sides hear the
// contact or the trigger, and a solid mover pushes the body awake.
TEST(PhysicsSleep, KinematicMoversStillMeetSleepingBodies) {
    for (bool moverTrigger : {false, true}) {
        SCOPED_TRACE(moverTrigger ? "kinematic trigger" : "kinematic solid");
        Settled t;
        ASSERT_TRUE(t.rb->isSleeping());
        Object* mover = t.s.box("Mover", {-3, 0.5f, 0}, {1, 1, 1}, Body::Kinematic, moverTrigger, false);
        for (int i = 0; i <= 22; ++i) {
            mover->setPosition({-3.0f + i * 0.1f, 0.5f, 0});
            t.s.frames(1);
        }
        const char* what = moverTrigger ? "TriggerEnter" : "CollisionEnter";
        EXPECT_TRUE(t.s.logged(std::string("Box:") + what + ":Mover"));
        EXPECT_TRUE(t.s.logged(std::string("Mover:") + what + ":Box"));
        if (!moverTrigger) {
            EXPECT_FALSE(t.rb->isSleeping());
            EXPECT_GT(t.boxObj->position().x, 0.05f);  // pushed
        }
        mover->setPosition({-10, 0.5f, 0});
        t.s.frames(3);
        const char* exit = moverTrigger ? "TriggerExit" : "CollisionExit";
        EXPECT_TRUE(t.s.logged(std::string("Box:") + exit + ":Mover"));
    }
}

// A static trigger that appears over a sleeping body, or is moved onto it, reports it.
TEST(PhysicsSleep, StaticTriggerPlacedOnSleepingBodyRaisesEnter) {
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved onto it" : "created on it");
        Settled t;
        ASSERT_TRUE(t.rb->isSleeping());
        Object* zone = t.s.box("Zone", moved ? Vector3{10, 0.5f, 0} : Vector3{0, 0.5f, 0}, {2, 2, 2}, Body::None, true);
        t.s.frames(2);
        if (moved) {
            EXPECT_FALSE(t.s.logged("Box:TriggerEnter:Zone"));
            zone->setPosition({0, 0.5f, 0});
            t.s.frames(2);
        }
        EXPECT_TRUE(t.s.logged("Box:TriggerEnter:Zone"));
        EXPECT_TRUE(t.s.logged("Zone:TriggerEnter:Box"));
    }
}

// A joint chain comes to rest as one; cutting the joint that holds it up lets it fall.
TEST(PhysicsSleep, RemovingAJointWakesWhatItHeld) {
    Scene s;
    Object* hung = s.box("Hung", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, Body::Dynamic);
    auto* joint = hung->AddComponent<Joint>();
    joint->kind = JointKind::Ball;
    joint->anchor = {0, 0.25f, 0};
    auto* rb = hung->GetComponent<Rigidbody>();
    for (int i = 0; i < 600 && !rb->isSleeping(); ++i) s.frames(1);
    ASSERT_TRUE(rb->isSleeping());
    joint->setEnabled(false);
    s.frames(30);
    EXPECT_LT(hung->position().y, 2.5f);
}

namespace {

// A ball on the floor spinning about the vertical: nothing slows that spin, so by Bullet's own
// rule it never sleeps; the case a settling body is for.
struct Spinner {
    Scene s;
    Object* ball;
    Rigidbody* rb;
    explicit Spinner(float spin = 6.0f) {
        s.floor();
        ball = s.world.CreateObject("Ball");
        ball->setPosition({0, 0.25f, 0});
        rb = ball->AddComponent<Rigidbody>();
        rb->setAngularDrag(0);
        ball->AddComponent<SphereCollider>()->setRadius(0.25f);
        s.frames(1);
        rb->setAngularVelocity({0, spin, 0});
    }
    // Frames until it sleeps, at most `limit`; how many ran (limit when it never slept).
    int framesUntilAsleep(int limit) {
        for (int i = 0; i < limit; ++i) {
            if (rb->isSleeping()) return i;
            s.frames(1);
        }
        return limit;
    }
};

}  // namespace

// Sleep thresholds that fit the body: a slow spin counts as rest under a wider angular one.
TEST(PhysicsSleep, SleepThresholdsDecideWhatCountsAsRest) {
    Spinner keeps(1.5f);
    EXPECT_EQ(keeps.framesUntilAsleep(300), 300) << "1.5 rad/s is above the default 1";
    Spinner rests(1.5f);
    rests.rb->setSleepThresholds(0.5f, 2.5f);
    EXPECT_LT(rests.framesUntilAsleep(300), 300);
    EXPECT_FLOAT_EQ(rests.rb->sleepAngularThreshold(), 2.5f);
    rests.rb->setSleepThresholds(-1, std::nanf(""));  // refused, kept
    EXPECT_FLOAT_EQ(rests.rb->sleepLinearThreshold(), 0.5f);
}

// A settling body sleeps after its delay however it spins, wakes on a push or a contact like
// any sleeping body, reacts to it, and comes to rest again.
TEST(PhysicsSleep, SettlingBodyComesToRestAndStillReacts) {
    Spinner t;
    t.rb->SettleAfter(1.0f);
    const int asleep = t.framesUntilAsleep(600);
    EXPECT_GE(asleep, 60) << "not before its delay";
    EXPECT_LE(asleep, 80);
    const Vector3 rest = t.ball->position();
    t.s.frames(60);
    EXPECT_TRUE(t.rb->isSleeping());
    EXPECT_EQ(t.ball->position(), rest);

    t.rb->AddForce({0, 4, 0}, ForceMode::VelocityChange);  // struck
    t.s.frames(10);
    EXPECT_FALSE(t.rb->isSleeping());
    EXPECT_GT(t.ball->position().y, rest.y + 0.2f) << "the struck body flies";
    EXPECT_LT(t.framesUntilAsleep(600), 600) << "and settles again";
    EXPECT_NEAR(t.ball->position().y, rest.y, 0.02f) << "on the floor, not in the air";

    // A ball rolled into it wakes it through the contact and knocks it along.
    const Vector3 before = t.ball->position();
    t.rb->setDrag(1.5f);  // so that it stops rolling
    Object* other = t.s.sphere("Rolled", before + Vector3{-1.5f, 0, 0}, 0.25f, Body::Dynamic);
    other->GetComponent<Rigidbody>()->setVelocity({4, 0, 0});
    t.s.frames(40);
    EXPECT_GT(t.ball->position().x - before.x, 0.3f);
    EXPECT_LT(t.framesUntilAsleep(600), 600);

    t.rb->SettleAfter(-1);  // off: back to Bullet's own rule
    t.rb->setAngularVelocity({0, 6, 0});
    t.s.frames(1);
    EXPECT_EQ(t.framesUntilAsleep(300), 300);
}

// Thrown straight up, a settling body is slow at the top of its flight for an instant only: it
// is never stopped in the air.
TEST(PhysicsSleep, SettlingNeverStopsABodyInFlight) {
    Spinner t(0);
    t.rb->SettleAfter(0);
    t.rb->setVelocity({0, 4, 0});
    bool sleptAloft = false;
    for (int i = 0; i < 240; ++i) {
        t.s.frames(1);
        if (t.rb->isSleeping() && t.ball->position().y > 0.3f) sleptAloft = true;
    }
    EXPECT_FALSE(sleptAloft);
    EXPECT_TRUE(t.rb->isSleeping());
    EXPECT_NEAR(t.ball->position().y, 0.25f, 0.02f);
}
