// Bodies: forces, explosion, kinematic switch, joints, the fixed step and determinism.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

struct ExplosionCase {
    const char* name;
    Vector3 centre;  // the body sits at the origin
    float radius;
    float expectedSpeed;  // strength 10 impulse on mass 2: 5 at the centre
    Vector3 expectedDir;
};

}  // namespace

TEST(PhysicsBodies, ExplosionFallsOffLinearlyAndStaysFiniteAtTheCentre) {
    const ExplosionCase cases[] = {
        {"at the body's own position", {0, 0, 0}, 5, 5.0f, {0, 1, 0}},
        {"half way out", {-2.5f, 0, 0}, 5, 2.5f, {1, 0, 0}},
        {"beyond the radius", {-6, 0, 0}, 5, 0.0f, {0, 0, 0}},
        {"no radius: no fall-off", {0, 0, -3}, 0, 5.0f, {0, 0, 1}},
    };
    for (const ExplosionCase& ec : cases) {
        SCOPED_TRACE(ec.name);
        Scene s;
        Object* o = s.box("Piece", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, Body::Dynamic, false, false);
        auto* rb = o->GetComponent<Rigidbody>();
        rb->setMass(2);
        rb->AddExplosionForce(10, ec.centre, ec.radius, 0, ForceMode::Impulse);
        Vector3 v = rb->velocity();
        ASSERT_TRUE(v.isFinite());
        EXPECT_NEAR(v.magnitude(), ec.expectedSpeed, 1e-4f);
        if (ec.expectedSpeed > 0) {
            EXPECT_NEAR(Vector3::Dot(v.normalized(), ec.expectedDir), 1.0f, 1e-5f);
        }
        s.frames(3);
        EXPECT_TRUE(o->position().isFinite());
        EXPECT_NEAR(rb->velocity().magnitude(), ec.expectedSpeed, 1e-3f);
    }
}

TEST(PhysicsBodies, ForceModesAndKinematicBodies) {
    Scene s;
    s.world.time().fixedDeltaTime = 0.02f;
    Object* o = s.box("Body", {0, 0, 0}, {1, 1, 1}, Body::Dynamic, false, false);
    auto* rb = o->GetComponent<Rigidbody>();
    rb->setMass(4);
    rb->AddForce({0, 0, 8}, ForceMode::VelocityChange);
    EXPECT_EQ(rb->velocity(), (Vector3{0, 0, 8}));
    rb->setVelocity({});
    rb->AddForce({40, 0, 0});  // over the next step: dv = F/m * dt = 0.2
    s.frames(2);               // the first frame holds no step (1/60 < 0.02)
    EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-4f);
    // Kinematic bodies ignore forces and stand still without gravity; dynamic again, they fall.
    rb->setVelocity({});
    rb->setIsKinematic(true);
    rb->setUseGravity(true);
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);
    s.frames(10);
    EXPECT_NEAR(o->position().y, 0.0f, 1e-6f);
    // MovePosition: a kinematic body (and its object) gets there at the next step.
    const Vector3 before = o->position();
    rb->MovePosition({2, 0, 0});
    EXPECT_EQ(o->position(), before);
    s.step();
    EXPECT_EQ(o->position(), (Vector3{2, 0, 0}));
    rb->setIsKinematic(false);
    s.frames(30);
    EXPECT_LT(o->position().y, -0.5f);
}

TEST(PhysicsBodies, CollidersJoinTheNearestBodyAndMoveWithIt) {
    Scene s;
    s.floor();
    Object* crate = s.world.CreateObject("Crate");
    crate->setPosition({0, 3, 0});
    auto* crateBody = crate->AddComponent<Rigidbody>();
    Object* shell = s.world.CreateObject("Shell", crate);
    shell->setLocalPosition({0, 0.5f, 0});
    auto* shellBox = shell->AddComponent<BoxCollider>();
    shell->AddComponent<Recorder>()->journal = &s.journal;
    Object* lid = s.world.CreateObject("Lid", crate);  // two shapes: one compound body
    lid->setLocalPosition({-1, 0.5f, 0});
    lid->AddComponent<BoxCollider>();
    lid->AddComponent<Recorder>()->journal = &s.journal;
    Object* piece = s.world.CreateObject("Piece", crate);
    piece->setLocalPosition({2, -0.5f, 0});  // clear of the shell
    auto* pieceBody = piece->AddComponent<Rigidbody>();
    pieceBody->setIsKinematic(true);
    auto* pieceBox = piece->AddComponent<BoxCollider>();
    EXPECT_EQ(shellBox->attachedRigidbody(), crateBody);
    EXPECT_EQ(pieceBox->attachedRigidbody(), pieceBody);
    s.frames(120);
    // The crate falls with its shell; the kinematic piece follows its parent transform.
    EXPECT_NEAR(shell->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(lid->position().y, 0.5f, 0.03f);
    EXPECT_TRUE(s.logged("Shell:CollisionEnter:Floor"));
    EXPECT_TRUE(s.logged("Lid:CollisionEnter:Floor"));
    EXPECT_NEAR(piece->position().y, -0.5f + crate->position().y, 1e-4f);
    // The piece's body goes: its collider joins the crate.
    s.world.Destroy(pieceBody);
    s.frames(1);
    EXPECT_EQ(pieceBox->attachedRigidbody(), crateBody);
}

TEST(PhysicsBodies, JointHoldsUntilItsComponentIsDestroyed) {
    Scene s;
    Object* anchor = s.box("Anchor", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, Body::Kinematic);
    Object* bob = s.box("Bob", {0, 4, 0}, {0.5f, 0.5f, 0.5f}, Body::Dynamic);
    auto* joint = bob->AddComponent<Joint>();
    joint->kind = JointKind::ConeTwist;
    joint->connectedBody = anchor->GetComponent<Rigidbody>();
    joint->anchor = {0, 1, 0};
    s.frames(60);
    EXPECT_TRUE(joint->built());
    EXPECT_NEAR(bob->position().y, 4.0f, 0.05f);
    EXPECT_FALSE(s.logged("Bob:CollisionEnter:Anchor"));  // joined bodies do not collide
    s.world.Destroy(joint);
    s.frames(30);
    EXPECT_LT(bob->position().y, 3.0f);
}

// Slow motion keeps the steps per real second: scale 0.1 with a step of 0.002.
TEST(PhysicsBodies, StepsPerRealSecondStayTheSameInSlowMotion) {
    struct StepCase {
        float scale, step;
    };
    for (StepCase sc : {StepCase{1.0f, 0.02f}, StepCase{0.1f, 0.002f}}) {
        SCOPED_TRACE(sc.scale);
        Scene s;
        s.world.time().timeScale = sc.scale;
        s.world.time().fixedDeltaTime = sc.step;
        s.frames(60);
        EXPECT_EQ(s.physics->stepCount(), 50);
        s.frames(120);
        EXPECT_EQ(s.physics->stepCount(), 150);
    }
}

namespace {

// A small level: floor, a stack of boxes, a swinging chain and a kinematic mover.
std::vector<Vector3> runLevel(int frames) {
    Scene s;
    s.floor();
    std::vector<Object*> watched;
    for (int i = 0; i < 4; ++i)
        watched.push_back(s.box("Box" + std::to_string(i), {0.1f * i, 0.5f + 1.01f * i, 0}, {1, 1, 1}, Body::Dynamic));
    Object* top = s.box("Hook", {4, 6, 0}, {0.2f, 0.2f, 0.2f}, Body::Kinematic);
    Object* prev = top;
    for (int i = 0; i < 4; ++i) {
        Object* link = s.box("Link" + std::to_string(i), {4.5f + 0.5f * i, 6, 0}, {0.4f, 0.2f, 0.2f}, Body::Dynamic);
        auto* j = link->AddComponent<Joint>();
        j->connectedBody = prev->GetComponent<Rigidbody>();
        j->anchor = {-0.25f, 0, 0};
        watched.push_back(link);
        prev = link;
    }
    Object* mover = s.box("Mover", {-4, 0.5f, 0}, {1, 1, 1}, Body::Kinematic);
    for (int f = 0; f < frames; ++f) {
        mover->setPosition({-4.0f + f * 0.02f, 0.5f, 0});
        s.frames(1);
    }
    std::vector<Vector3> out;
    for (Object* o : watched) {
        out.push_back(o->position());
        out.push_back(o->eulerAngles());
    }
    return out;
}

}  // namespace

TEST(PhysicsBodies, SteppingIsDeterministic) {
    std::vector<Vector3> first = runLevel(300);
    std::vector<Vector3> second = runLevel(300);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], second[i]) << "entry " << i;
        EXPECT_TRUE(first[i].isFinite());
    }
    // The mover pushed into the stack: something moved.
    EXPECT_NE(first[0], (Vector3{0, 0.5f, 0}));
}

// A bone knocked at hundreds of m/s does not pass through a thin wall.
TEST(PhysicsBodies, FastBodiesDoNotTunnelThroughWalls) {
    Scene s;
    s.box("Wall", {5, 0, 0}, {0.2f, 4, 4});
    Object* bone = s.sphere("Bone", {0, 0, 0}, 0.1f, Body::Dynamic);
    auto* rb = bone->GetComponent<Rigidbody>();
    rb->setMass(2);
    rb->AddForce({600, 0, 0}, ForceMode::Impulse);  // 300 m/s: 6 units per step
    s.frames(30);
    EXPECT_LT(bone->position().x, 5.0f);
    EXPECT_TRUE(s.logged("Bone:CollisionEnter:Wall"));
}
