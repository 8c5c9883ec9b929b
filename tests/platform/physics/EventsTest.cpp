// Contact and trigger events: which pairs raise them, order, dropping, growing triggers.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

struct PairCase {
    const char* name;
    bool moverTrigger;
    Body targetBody;
    bool targetTrigger;
    const char* enter;  // expected event for both sides, or "" for none
    const char* exit;
};

}  // namespace

// A kinematic mover slides through a target and out again; the table says what each pair
// raises on both sides.
TEST(PhysicsEvents, KinematicMoverRaisesEventsByThePairRules) {
    const PairCase cases[] = {
        {"solid into static trigger", false, Body::None, true, "TriggerEnter", "TriggerExit"},
        {"solid into static solid", false, Body::None, false, "CollisionEnter", "CollisionExit"},
        {"solid into kinematic solid", false, Body::Kinematic, false, "CollisionEnter", "CollisionExit"},
        {"trigger into kinematic solid", true, Body::Kinematic, false, "TriggerEnter", "TriggerExit"},
        {"solid into kinematic trigger", false, Body::Kinematic, true, "TriggerEnter", "TriggerExit"},
        {"solid into dynamic solid", false, Body::Dynamic, false, "CollisionEnter", "CollisionExit"},
        {"trigger into dynamic solid", true, Body::Dynamic, false, "TriggerEnter", "TriggerExit"},
    };
    for (const PairCase& pc : cases) {
        SCOPED_TRACE(pc.name);
        Scene s;
        Object* target = s.box("Target", {0, 0, 0}, {1, 1, 1}, pc.targetBody, pc.targetTrigger, false);
        Object* mover = s.box("Mover", {-3, 0, 0}, {1, 1, 1}, Body::Kinematic, pc.moverTrigger);
        // In until the centres meet (a dynamic target is pushed ahead), then a jump clear.
        for (int i = 0; i <= 30; ++i) {
            mover->setPosition({-3.0f + i * 0.1f, 0, 0});
            s.frames(1);
        }
        if (pc.targetBody == Body::Dynamic) target->GetComponent<Rigidbody>()->setVelocity({});
        mover->setPosition({-10, 0, 0});
        s.frames(3);
        std::vector<std::string> expected;
        if (*pc.enter) {
            expected.push_back(std::string("Target:") + pc.enter + ":Mover");
            expected.push_back(std::string("Mover:") + pc.enter + ":Target");
            expected.push_back(std::string("Target:") + pc.exit + ":Mover");
            expected.push_back(std::string("Mover:") + pc.exit + ":Target");
        }
        EXPECT_EQ(s.journal, expected);
    }
}

TEST(PhysicsEvents, ContactCarriesPointsNormalsAndRelativeVelocity) {
    Scene s;
    s.floor();
    Object* boxObj = s.box("Box", {0, 2, 0}, {1, 1, 1}, Body::Dynamic);
    s.frames(90);
    ASSERT_TRUE(s.logged("Box:CollisionEnter:Floor"));
    ASSERT_TRUE(s.logged("Floor:CollisionEnter:Box"));
    auto* boxRec = boxObj->GetComponent<Recorder>();
    ASSERT_FALSE(boxRec->lastContacts.empty());
    for (const ContactPoint& p : boxRec->lastContacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the floor toward the box
        EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
    }
    EXPECT_GT(boxRec->lastRelativeVelocity.y, 1.0f);  // the floor rises toward the falling box
    // Written back: the box rests on the floor, upright.
    EXPECT_NEAR(boxObj->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(boxObj->position().x, 0.0f, 1e-3f);
}

// Static colliders wait inside a kinematic trigger's reach; its first handler disables,
// destroys or deactivates the others (collider or object), whose events of the same step
// are dropped.
TEST(PhysicsEvents, HandlerThatDisablesOrDestroysAColliderDropsItsLaterEvents) {
    Scene s;
    Object* zone = s.box("Zone", {-5, 0, 0}, {3, 1, 1}, Body::Kinematic, true);
    s.box("A", {-1, 0, 0}, {0.3f, 0.3f, 0.3f});
    Object* b = s.box("B", {-0.5f, 0, 0}, {0.3f, 0.3f, 0.3f});
    Object* c = s.box("C", {0, 0, 0}, {0.3f, 0.3f, 0.3f});
    Object* d = s.box("D", {0.5f, 0, 0}, {0.3f, 0.3f, 0.3f});
    Object* e = s.box("E", {1, 0, 0}, {0.3f, 0.3f, 0.3f});
    s.frames(2);
    auto* zoneRec = zone->GetComponent<Recorder>();
    bool done = false;
    zoneRec->onTrigger = [&](Collider&) {
        if (done) return;
        done = true;
        b->GetComponent<BoxCollider>()->setEnabled(false);
        s.world.Destroy(c->GetComponent<BoxCollider>());
        s.world.Destroy(d);
        e->SetActive(false);
    };
    zone->setPosition({0, 0, 0});  // reaches all of them in one step
    s.step();
    EXPECT_EQ(s.journal, (std::vector<std::string>{"Zone:TriggerEnter:A", "A:TriggerEnter:Zone"}));
    // Disabling sent no exit; enabling again while inside enters again.
    s.journal.clear();
    s.frames(2);
    EXPECT_TRUE(s.journal.empty());
    b->GetComponent<BoxCollider>()->setEnabled(true);
    e->SetActive(true);
    s.frames(2);
    EXPECT_EQ(s.journal, (std::vector<std::string>{"Zone:TriggerEnter:B", "B:TriggerEnter:Zone", "Zone:TriggerEnter:E",
                                                   "E:TriggerEnter:Zone"}));
}

// Two components on one object hear the same trigger; the first one's handler switches a
// collider of the pair off (its own, the other's, or the other's object), so the second one,
// and the other side, hear nothing of it.
TEST(PhysicsEvents, EachReceivingComponentIsToldOnlyWhileBothCollidersLive) {
    struct Case {
        const char* name;
        std::function<void(Object& zone, Object& visitor)> act;
    };
    const Case cases[] = {
        {"own collider disabled", [](Object& zone, Object&) { zone.GetComponent<BoxCollider>()->setEnabled(false); }},
        {"other collider disabled", [](Object&, Object& v) { v.GetComponent<BoxCollider>()->setEnabled(false); }},
        {"other object deactivated", [](Object&, Object& v) { v.SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        Object* zone = s.box("Zone", {0, 0, 0}, {1, 1, 1}, Body::None, true);
        Object* visitor = s.box("Visitor", {-3, 0, 0}, {0.5f, 0.5f, 0.5f}, Body::Kinematic);
        s.frames(2);
        auto* second = zone->AddComponent<Recorder>();
        second->journal = &s.journal;
        zone->GetComponent<Recorder>()->onTrigger = [&](Collider&) { c.act(*zone, *visitor); };
        visitor->setPosition({0, 0, 0});
        s.step();
        EXPECT_EQ(s.journal, (std::vector<std::string>{"Zone:TriggerEnter:Visitor"}));
    }
}

TEST(PhysicsEvents, EventsReachTheColliderObjectAndItsBodyObject) {
    Scene s;
    Object* root = s.world.CreateObject("Root");
    root->AddComponent<Rigidbody>()->setIsKinematic(true);
    root->AddComponent<Recorder>()->journal = &s.journal;
    Object* part = s.world.CreateObject("Part", root);
    part->setLocalPosition({0, 2, 0});
    part->AddComponent<SphereCollider>()->setRadius(0.5f);
    part->AddComponent<Recorder>()->journal = &s.journal;
    s.box("Spikes", {0, 2, 0}, {1, 1, 1}, Body::None, true);
    s.frames(2);
    EXPECT_EQ(part->GetComponent<SphereCollider>()->attachedRigidbody(), root->GetComponent<Rigidbody>());
    // The part joined physics before the spikes: its side goes first, object then body.
    EXPECT_EQ(s.journal, (std::vector<std::string>{"Part:TriggerEnter:Spikes", "Root:TriggerEnter:Spikes",
                                                   "Spikes:TriggerEnter:Part"}));
}

// A sphere trigger switched on at radius 0 grows until it reaches a body beside it.
TEST(PhysicsEvents, GrowingTriggerEntersWhatItReaches) {
    Scene s;
    Object* wave = s.sphere("Wave", {0, 0, 0}, 0.0f, Body::None, true);
    s.box("Enemy", {2, 0, 0}, {1, 1, 1}, Body::Kinematic);
    auto* zone = wave->GetComponent<SphereCollider>();
    float reachedAt = -1;
    for (int i = 1; i <= 40 && reachedAt < 0; ++i) {
        zone->setRadius(i * 0.05f);
        s.step();
        if (s.logged("Wave:TriggerEnter:Enemy")) reachedAt = zone->radius();
    }
    EXPECT_GE(reachedAt, 1.5f);  // touching the face at 1.5 counts
    EXPECT_LE(reachedAt, 1.56f);
    // Shrinking away again is an exit.
    zone->setRadius(0.5f);
    s.step();
    EXPECT_TRUE(s.logged("Enemy:TriggerExit:Wave"));
}

TEST(PhysicsEvents, LayerMatrixDecidesWhoMeets) {
    Scene s;
    s.world.content().layers().SetCollides(LayerTable::kDefault, 9, false);  // "Dead"
    s.floor();
    Object* ghost = s.box("Ghost", {0, 1, 0}, {1, 1, 1}, Body::Dynamic);
    ghost->setLayer(9);
    Object* solid = s.box("Solid", {3, 1, 0}, {1, 1, 1}, Body::Dynamic);
    s.frames(60);
    EXPECT_LT(ghost->position().y, -2.0f);  // fell through the floor
    EXPECT_NEAR(solid->position().y, 0.5f, 0.02f);
    EXPECT_FALSE(s.logged("Ghost:CollisionEnter:Floor"));
    // Moved to the dead layer at run time, the resting box drops too.
    solid->setLayer(9);
    s.frames(30);
    EXPECT_LT(solid->position().y, 0.0f);
    // The matrix changed at run time applies from the next step.
    Object* late = s.box("Late", {6, 1, 0}, {1, 1, 1}, Body::Dynamic);
    late->setLayer(9);
    s.world.content().layers().SetCollides(LayerTable::kDefault, 9, true);
    s.frames(60);
    EXPECT_NEAR(late->position().y, 0.5f, 0.02f);
}
