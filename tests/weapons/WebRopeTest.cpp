// The web rope: nothing without its hero, the kick and first wave of a shot, the tip's travel,
// and Clear.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "characters/Hero.h"
#include "platform/render.h"
#include "platform/world.h"
#include "weapons/WebRope.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using engine::Vector3;

struct RopeRoom {
    engine::World w;
    Characters::Hero* hero = nullptr;
    Weapons::WebRope* rope = nullptr;
    engine::LineRenderer* line = nullptr;

    explicit RopeRoom(bool withHero) {
        engine::Object* h = w.CreateObject("Hero");
        engine::Object* hand = w.CreateObject("Hand", h);
        hand->setLocalPosition({0, 1, 0});
        engine::Object* r = w.CreateObject("Rope", h);
        line = r->AddComponent<engine::LineRenderer>();
        rope = r->AddComponent<Weapons::WebRope>();
        rope->positionType = PositionType::Left;
        rope->quality = 4;
        rope->waveCount = 1;
        rope->waveHeight = 1;
        rope->velocity = 15;
        rope->strength = 800;
        rope->damper = 14;
        hero = h->AddComponent<Characters::Hero>();
        hero->leftHand = hand;
        // The hero's start gives the rope its owner and clears it at the hand.
        if (withHero) hero->webRopeLeft = rope;
    }
};

}  // namespace

TEST(WebRope, DrawsNothingWithoutItsHero) {
    RopeRoom room(false);
    room.rope->Shoot({3, 1, 0});
    for (int i = 0; i < 5; ++i) room.w.Frame(kFrame);
    EXPECT_EQ(room.line->positionCount(), 0);
}

TEST(WebRope, AShotKicksTheSpringAndTheTipTravelsToThePoint) {
    RopeRoom room(true);
    room.w.Frame(kFrame);  // the hero starts: both ropes are cleared at the hand
    room.rope->Shoot({3, 1, 0});
    room.w.Frame(kFrame);
    ASSERT_EQ(room.line->positionCount(), 5);
    const float dt = kFrame;
    // The kick and the first step in the same frame.
    EXPECT_NEAR(room.rope->spring().Value(), dt * 15 * (1 - dt * 14), 1e-5f);
    const Vector3 hand{0, 1, 0};
    EXPECT_NEAR((room.line->GetPosition(0) - hand).magnitude(), 0, 1e-5f) << "point 0 sits in the hand";
    // At 60 frames per second the tip covers five sixths of the way in a frame.
    const Vector3 tip = hand + (Vector3{3, 1, 0} - hand) * (50 * dt);
    EXPECT_NEAR((room.rope->tip() - tip).magnitude(), 0, 1e-4f);
    // The middle point of a one-half-wave rope is lifted straight up (the rope is horizontal).
    const Vector3 mid = room.line->GetPosition(2);
    EXPECT_NEAR(mid.x, (hand + (tip - hand) * 0.5f).x, 1e-4f);
    EXPECT_NEAR(mid.y - (hand + (tip - hand) * 0.5f).y, room.rope->spring().Value() * std::sin(0.5f * std::numbers::pi_v<float>), 1e-4f);

    for (int i = 0; i < 120; ++i) room.w.Frame(kFrame);
    EXPECT_NEAR((room.rope->tip() - Vector3{3, 1, 0}).magnitude(), 0, 1e-3f);
    EXPECT_NEAR((room.line->GetPosition(4) - Vector3{3, 1, 0}).magnitude(), 0, 1e-3f);

    room.rope->Clear();
    EXPECT_EQ(room.line->positionCount(), 0);
    EXPECT_FALSE(room.rope->isShooting());
    EXPECT_EQ(room.rope->spring().Value(), 0.0f);
    EXPECT_NEAR((room.rope->tip() - hand).magnitude(), 0, 1e-5f) << "the next shot starts from the hand";
}

// The look's parts follow the line: the dark rim has the strand's points just behind it, the
// head rides the travelling tip turned along the shot, the anchor replaces it where the rope
// holds, both in front of the rope's plane; Clear takes them all away.
TEST(WebRope, ItsRimHeadAndAnchorFollowTheShot) {
    RopeRoom room(true);
    engine::Object* rope = &room.rope->object();
    auto* edge = room.w.CreateObject("Edge", rope)->AddComponent<engine::LineRenderer>();
    engine::Object* head = room.w.CreateObject("Head", rope);
    engine::Object* anchor = room.w.CreateObject("Anchor", rope);
    room.rope->edge = edge;
    room.rope->head = head;
    room.rope->anchor = anchor;
    room.rope->markDepth = -1.1f;
    room.w.Frame(kFrame);
    EXPECT_FALSE(head->activeSelf());
    EXPECT_FALSE(anchor->activeSelf());

    room.rope->Shoot({0, 5, 0});  // straight up from the hand at (0, 1)
    room.w.Frame(kFrame);
    ASSERT_EQ(edge->positionCount(), room.line->positionCount());
    for (int i = 0; i < edge->positionCount(); ++i) {
        const Vector3 d = edge->GetPosition(i) - room.line->GetPosition(i);
        EXPECT_NEAR(d.x, 0, 1e-6f);
        EXPECT_NEAR(d.y, 0, 1e-6f);
        EXPECT_GT(d.z, 0) << "the rim lies behind the strand";
    }
    ASSERT_TRUE(head->activeSelf()) << "the tip is still on its way";
    EXPECT_FALSE(anchor->activeSelf());
    EXPECT_NEAR(head->position().y, room.line->GetPosition(4).y, 1e-4f);
    EXPECT_NEAR(head->position().z, -1.1f, 1e-5f);
    EXPECT_NEAR(head->up().y, 1, 1e-4f) << "turned along a shot straight up";

    for (int i = 0; i < 10; ++i) room.w.Frame(kFrame);
    EXPECT_FALSE(head->activeSelf());
    ASSERT_TRUE(anchor->activeSelf()) << "the rope holds";
    EXPECT_NEAR((anchor->position() - Vector3{0, 5, -1.1f}).magnitude(), 0, 1e-4f);

    // A shot sideways turns a new head along it.
    room.rope->Clear();
    EXPECT_EQ(edge->positionCount(), 0);
    EXPECT_FALSE(anchor->activeSelf());
    room.rope->Shoot({-4, 1, 0});
    room.w.Frame(kFrame);
    ASSERT_TRUE(head->activeSelf());
    EXPECT_NEAR(head->up().x, -1, 1e-4f);
}
