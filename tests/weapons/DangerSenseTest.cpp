// The danger indicator: wiggle timing under slow motion and normal time, orientation, lifetime.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/TimeManager.h"
#include "platform/world.h"
#include "weapons/DangerSense.h"

using Weapons::DangerSense;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

float signedZ(const engine::Object& o) {
    float z = o.localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

struct DangerFixture : ::testing::Test {
    engine::World w;
    engine::Object* root = nullptr;
    engine::Object* piece = nullptr;
    DangerSense* sense = nullptr;
    void SetUp() override {
        w.CreateObject("TimeManager")->AddComponent<Managers::TimeManager>();
        root = w.CreateObject("DangerSense");
        piece = w.CreateObject("Piece", root);
        piece->setLocalEulerAngles({0, 0, 5});
        sense = root->AddComponent<DangerSense>();
        sense->items.emplace_back(piece);
    }
    // The frames at which the piece reaches its turning points, +15 and -5 about its rest of 5.
    std::vector<int> extremeFrames(int limit) {
        std::vector<int> at;
        bool rising = true;
        for (int i = 1; i <= limit; ++i) {
            w.Frame(kFrame);
            float z = signedZ(*piece);
            if (rising && z >= 15.0f - 0.01f) {
                at.push_back(i);
                rising = false;
            } else if (!rising && z <= -5.0f + 0.01f) {
                at.push_back(i);
                rising = true;
            }
        }
        return at;
    }
};

}  // namespace

TEST_F(DangerFixture, UnderSlowMotionEachSwingTakesAFifthOfARealSecond) {
    Managers::TimeManager::Instance(w)->EnableSlowMotion();
    auto at = extremeFrames(120);
    ASSERT_GE(at.size(), 4u);
    // +10, -10, +10, -10 about the rest angle of 5: 0.2 s (12 frames) per swing, back to back.
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR((at[i] - at[i - 1]) * kFrame, 0.2, 1.5 * kFrame) << i;
    ASSERT_EQ(sense->initRotations().size(), 1u);
    EXPECT_FLOAT_EQ(sense->initRotations()[0].z, 5.0f) << "the rest angle is recorded once";
}

TEST_F(DangerFixture, AtNormalTimeTheSwingsAreTenTimesFaster) {
    // 0.02 s per swing is about a frame at 60 frames per second: the direction of the turn
    // reverses every frame or two, where slow motion keeps it for 12 frames.
    auto reversals = [&](int n) {
        int count = 0;
        float prev = signedZ(*piece), prevDelta = 0;
        for (int i = 0; i < n; ++i) {
            w.Frame(kFrame);
            float z = signedZ(*piece), d = z - prev;
            if (d * prevDelta < 0) ++count;
            if (d != 0) prevDelta = d;
            prev = z;
        }
        return count;
    };
    EXPECT_GE(reversals(30), 10);
    Managers::TimeManager::Instance(w)->EnableSlowMotion();
    reversals(12);  // let the running fast wiggles end
    EXPECT_LE(reversals(60), 6);
}

TEST_F(DangerFixture, HidingKeepsTheLoopAndShowingDoesNotRestartIt) {
    Managers::TimeManager::Instance(w)->EnableSlowMotion();
    for (int i = 0; i < 6; ++i) w.Frame(kFrame);
    sense->SetActive(false);
    for (int i = 0; i < 30; ++i) w.Frame(kFrame);
    sense->SetActive(true);
    for (int i = 0; i < 30; ++i) w.Frame(kFrame);
    EXPECT_EQ(sense->initRotations().size(), 1u);
    EXPECT_FLOAT_EQ(sense->initRotations()[0].z, 5.0f);
    EXPECT_NE(signedZ(*piece), 5.0f) << "still wiggling";
}

TEST_F(DangerFixture, FigureIsUprightUnlessTheHeadsRightAxisPointsUp) {
    engine::Object* head = w.CreateObject("Head");
    sense->head = engine::Ref<engine::Object>(head);
    root->setEulerAngles({0, 90, 30});  // the hero's pose would tilt it
    struct Case {
        float headRoll;  // z rotation of the head: its right axis' y is sin(roll)
        bool upsideDown;
    };
    for (Case c : {Case{0, false}, Case{30, true}, Case{-30, false}, Case{90, true}}) {
        head->setEulerAngles({0, 0, c.headRoll});
        w.Frame(kFrame);
        engine::Vector3 up = root->up(), fwd = root->forward();
        EXPECT_NEAR(fwd.z, 1.0f, 1e-4) << c.headRoll;
        EXPECT_NEAR(up.y, c.upsideDown ? -1.0f : 1.0f, 1e-4) << c.headRoll;
    }
}

TEST(DangerSenseLifetime, NoPiecesMovesNothingAndDestructionEndsEveryTask) {
    engine::World w;
    engine::Object* root = w.CreateObject("Empty");
    root->AddComponent<DangerSense>();
    for (int i = 0; i < 10; ++i) w.Frame(kFrame);
    EXPECT_GT(w.tasks().rootCount(), 0u) << "the loop runs with no pieces";

    engine::Object* other = w.CreateObject("WithPiece");
    engine::Object* piece = w.CreateObject("Piece");  // outside the indicator: may go first
    auto* s = other->AddComponent<DangerSense>();
    s->items.emplace_back(piece);
    for (int i = 0; i < 3; ++i) w.Frame(kFrame);
    w.Destroy(piece);
    for (int i = 0; i < 10; ++i) w.Frame(kFrame);  // wiggles find the piece gone and end
    w.Destroy(root);
    w.Destroy(other);
    for (int i = 0; i < 3; ++i) w.Frame(kFrame);
    EXPECT_EQ(w.tasks().rootCount(), 0u) << "every task ended with its indicator";
}
