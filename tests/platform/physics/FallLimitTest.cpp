// The fall limit: what falls below it stops where it is, pushes are dropped, joints to bodies
// still above stay bounded, and a move back above (or a rebuild) lets it go on.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// Frames until the object is below y, at most n.
void fallBelow(Scene& s, Object* o, float y, int n = 600) {
    for (int i = 0; i < n && o->position().y >= y; ++i) s.frames(1);
}

}  // namespace

TEST(PhysicsFallLimit, OffByDefaultAndABodyBelowTheLimitStopsWhereItIs) {
    {
        Scene s;
        EXPECT_EQ(s.physics->fallLimit(), -Physics::kInfinity);
        Object* ball = s.box("Ball", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, Body::Dynamic);
        s.frames(120);
        EXPECT_LT(ball->position().y, -15.0f) << "no limit: it keeps falling";
    }
    Scene s;
    s.physics->setFallLimit(-5);
    Object* ball = s.box("Ball", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, Body::Dynamic);
    auto* rb = ball->GetComponent<Rigidbody>();
    fallBelow(s, ball, -5);
    s.frames(2);
    const Vector3 parked = ball->position();
    EXPECT_LT(parked.y, -5.0f);
    EXPECT_GT(parked.y, -6.0f) << "stopped within a step or two of the limit";
    EXPECT_TRUE(rb->isSleeping());
    for (auto push : {+[](Rigidbody* r) { r->AddForce({0, 50, 0}, ForceMode::Impulse); },
                      +[](Rigidbody* r) { r->setVelocity({3, 3, 3}); },
                      +[](Rigidbody* r) { r->AddForce({0, 1e4f, 0}); }}) {
        push(rb);
        s.frames(30);
        EXPECT_EQ(ball->position(), parked) << "a push does not bring it back";
        EXPECT_EQ(rb->velocity(), Vector3::zero());
    }
    // A move above the limit lets it fall again, until it passes the limit once more.
    ball->setPosition({1, 2, 0});
    s.frames(10);
    EXPECT_FALSE(rb->isSleeping());
    EXPECT_LT(ball->position().y, 2.0f);
    EXPECT_GT(ball->position().y, -5.0f);
    fallBelow(s, ball, -5);
    s.frames(30);
    EXPECT_LT(ball->position().y, -5.0f);
    EXPECT_GT(ball->position().y, -6.0f);
    // Rebuilding the body (a new mass) lets it go on too, and it stops again at once.
    rb->setMass(3);
    s.frames(30);
    EXPECT_GT(ball->position().y, -6.5f);
    EXPECT_TRUE(rb->isSleeping());
    // The limit moved below it: it falls on.
    s.physics->setFallLimit(-50);
    s.frames(60);
    EXPECT_LT(ball->position().y, -7.0f);
    // Not a number: refused, the old limit stays.
    s.physics->setFallLimit(std::nanf(""));
    EXPECT_EQ(s.physics->fallLimit(), -50.0f);
}

// A chain falls past the limit one link at a time: the links still above hang from the parked
// ones without running away, and once all are below the chain stays put.
TEST(PhysicsFallLimit, AJointedChainStaysBoundedAsItPassesTheLimit) {
    Scene s;
    s.physics->setFallLimit(-3);
    std::vector<Object*> links;
    std::vector<Rigidbody*> bodies;
    Object* prev = nullptr;
    for (int i = 0; i < 4; ++i) {
        Object* link = s.box("Link" + std::to_string(i), {0, 0.5f * i, 0}, {0.2f, 0.4f, 0.2f}, Body::Dynamic);
        if (prev) {
            auto* j = link->AddComponent<Joint>();
            j->kind = JointKind::Ball;
            j->connectedBody = prev->GetComponent<Rigidbody>();
            j->anchor = {0, -0.25f, 0};
        }
        links.push_back(link);
        bodies.push_back(link->GetComponent<Rigidbody>());
        prev = link;
    }
    for (int f = 0; f < 240; ++f) {
        s.frames(1);
        for (size_t i = 0; i < links.size(); ++i) {
            const Vector3 p = links[i]->position();
            ASSERT_TRUE(p.isFinite()) << "link " << i << " frame " << f;
            ASSERT_LT(bodies[i]->velocity().magnitude(), 30.0f) << "link " << i << " frame " << f;
            ASSERT_GT(p.y, -6.0f) << "link " << i << " frame " << f;
        }
    }
    std::vector<Vector3> rest;
    for (Object* l : links) rest.push_back(l->position());
    s.frames(120);
    for (size_t i = 0; i < links.size(); ++i) {
        EXPECT_TRUE(bodies[i]->isSleeping()) << i;
        EXPECT_EQ(links[i]->position(), rest[i]) << i;
    }
}
