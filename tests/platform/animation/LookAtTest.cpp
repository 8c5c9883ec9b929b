// Look-at: turns the chain so the last bone aims at the target, after the animation of the
// frame, eases its weight, and gives the pose back when switched off.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation.h"
#include "platform/ik.h"
#include "platform/world.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A spine of three bones standing up along y, the head aiming along +z; an animator holds the
// spine's first bone bent 10 degrees forward every frame.
struct Figure {
    World world;
    Object* root = nullptr;
    Object* spine = nullptr;
    Object* chest = nullptr;
    Object* head = nullptr;
    Object* target = nullptr;
    LookAt* look = nullptr;

    explicit Figure(float smoothTime) {
        root = world.CreateObject("Figure");
        spine = world.CreateObject("rig:Spine", root);
        chest = world.CreateObject("rig:Chest", spine);
        chest->setLocalPosition({0, 0.3f, 0});
        head = world.CreateObject("rig:Head", chest);
        head->setLocalPosition({0, 0.3f, 0});
        target = world.CreateObject("Target");
        auto* animator = root->AddComponent<Animator>();
        std::vector<std::string> errors;
        animator->SetController(AnimatorController::Parse(
            R"({"defaultState": "Bend", "clips": [{"name": "Bend", "length": 1, "loop": true,
                "bones": {"Spine": {"rotation": [[0, 10, 0, 0]]}}}]})",
            "Bend.json", errors));
        look = root->AddComponent<LookAt>();
        look->bones = {"Spine", "Chest", "Head"};
        look->smoothTime = smoothTime;
        look->maxAngle = 90;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    float aimError() const {
        Vector3 aim = head->rotation() * Vector3::forward();
        Vector3 want = (target->position() - head->position()).normalized();
        return std::acos(std::clamp(Vector3::Dot(aim.normalized(), want), -1.0f, 1.0f)) * kRad2Deg;
    }
};

}  // namespace

TEST(LookAt, AimsTheChainAtTheTargetEveryFrameAfterTheAnimation) {
    Figure f(0.0f);
    f.target->setPosition({2, 1.5f, 1});
    f.look->SetTarget(f.target);
    f.frames(2);
    EXPECT_LT(f.aimError(), 1.0f);
    // The turn is shared: the lowest bone turns, but less than the whole turn.
    float spineTurn = Quaternion::Angle(f.spine->localRotation(), Quaternion::Euler(10, 0, 0));
    EXPECT_GT(spineTurn, 1.0f);
    EXPECT_LT(spineTurn, 45.0f);
    // Frames later it still aims there and has not piled turns on top of each other.
    f.frames(30);
    EXPECT_LT(f.aimError(), 1.0f);
    f.target->setPosition({-2, 0.5f, 1});
    f.frames(1);
    EXPECT_LT(f.aimError(), 1.0f);
    // Once the animation is switched off (a ragdoll) the bones are left alone.
    f.root->GetComponent<Animator>()->setEnabled(false);
    Quaternion head = f.head->rotation();
    f.target->setPosition({2, -1, 1});
    f.frames(3);
    EXPECT_EQ(f.head->rotation(), head);
}

TEST(LookAt, WeightEasesInAndDisablingGivesThePoseBack) {
    Figure f(0.5f);
    f.target->setPosition({0, 2.5f, 0.2f});
    f.look->SetTarget(f.target);
    f.frames(1);
    float bentSpine = 10.0f;
    EXPECT_NEAR(f.look->currentWeight(), kFrame / 0.5f, 1e-4f);
    f.frames(40);
    EXPECT_FLOAT_EQ(f.look->currentWeight(), 1.0f);
    EXPECT_LT(f.aimError(), 1.0f);
    // Off: the bones show the animation alone at once, also a bone the animation does not pose.
    f.look->setEnabled(false);
    EXPECT_EQ(f.head->localRotation(), Quaternion::identity());
    f.frames(1);
    EXPECT_NEAR(Quaternion::Angle(f.spine->localRotation(), Quaternion::Euler(bentSpine, 0, 0)), 0.0f, 0.01f);
    // Without a target the weight eases back to 0.
    f.look->setEnabled(true);
    f.look->SetTarget(nullptr);
    f.frames(1);
    EXPECT_FLOAT_EQ(f.look->currentWeight(), 0.0f);
    EXPECT_EQ(f.head->localRotation(), Quaternion::identity());
}

// A target behind and below: the chain turns round to it and stays upright, where the shortest
// turn would fold it forward over itself (a figure facing a wall would bend into the wall).
TEST(LookAt, ATargetBehindIsMetByTurningRoundNotByBendingOver) {
    Figure f(0.0f);
    f.look->maxAngle = 80;
    f.target->setPosition({0, -0.5f, -3});
    f.look->SetTarget(f.target);
    f.frames(2);
    EXPECT_LT(f.aimError(), 1.0f);
    const Vector3 up = f.head->rotation() * Vector3::up();
    EXPECT_GT(up.y, 0.8f) << "the head bent over: its up is " << up.x << "," << up.y << "," << up.z;
}

// Facing +x with the target straight behind, either way round is as short: it turns by the
// viewer's side (-z), so the face shows.
TEST(LookAt, StraightBehindItTurnsTowardTheViewer) {
    Figure f(0.0f);
    f.root->setRotation(Quaternion::Euler(0, 90, 0));
    f.look->maxAngle = 30;  // 90 degrees in all: a quarter of the way round
    f.target->setPosition({-3, 0.6f, 0});
    f.look->SetTarget(f.target);
    f.frames(2);
    const Vector3 facing = f.head->rotation() * Vector3::forward();
    EXPECT_LT(facing.z, -0.7f) << "facing " << facing.x << "," << facing.y << "," << facing.z;
    EXPECT_GT((f.head->rotation() * Vector3::up()).y, 0.9f);
}
