// The time manager: aiming slow motion, the death slow motion and how the two overlap.
#include <gtest/gtest.h>

#include <chrono>

#include "core/TimeManager.h"
#include "platform/world.h"

using Managers::TimeManager;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct TimeFixture : ::testing::Test {
    engine::World w;
    TimeManager* tm = nullptr;
    void SetUp() override { tm = w.CreateObject("TimeManager")->AddComponent<TimeManager>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w.Frame(kFrame);
    }
    float scale() const { return const_cast<engine::World&>(w).time().timeScale; }
    float fixedStep() const { return const_cast<engine::World&>(w).time().fixedDeltaTime; }
    // Frames until the scale is back at 1 (at most limit).
    int framesUntilNormal(int limit) {
        for (int i = 1; i <= limit; ++i) {
            w.Frame(kFrame);
            if (scale() == 1.0f) return i;
        }
        return -1;
    }
    void die() { tm->SlowMotionWhenCharacterDead().Forget(w); }
};

}  // namespace

TEST_F(TimeFixture, AimingSlowMotionSetsScaleAndFixedStepTogether) {
    EXPECT_EQ(TimeManager::Instance(w), tm);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_FLOAT_EQ(fixedStep(), 0.02f);
    tm->EnableSlowMotion();
    EXPECT_FLOAT_EQ(scale(), 0.1f);
    EXPECT_FLOAT_EQ(fixedStep(), 0.002f);
    tm->DisableSlowMotion();
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_FLOAT_EQ(fixedStep(), 0.02f);
}

TEST_F(TimeFixture, DeathSlowMotionLastsAboutOneRealSecondAndRefusesAimRequests) {
    die();
    EXPECT_TRUE(tm->smoothSlowMotion());
    EXPECT_FLOAT_EQ(scale(), 0.1f);
    EXPECT_FLOAT_EQ(fixedStep(), 0.002f);
    frames(10);
    tm->DisableSlowMotion();  // a release during the death slow motion changes nothing
    EXPECT_FLOAT_EQ(scale(), 0.1f);
    tm->EnableSlowMotion();
    EXPECT_FLOAT_EQ(scale(), 0.1f);
    int n = 10 + framesUntilNormal(120);
    EXPECT_NEAR(n * kFrame, 1.0, 0.05) << "0.1 s of game time at scale 0.1";
    EXPECT_FALSE(tm->smoothSlowMotion());
    EXPECT_FLOAT_EQ(fixedStep(), 0.02f);
}

TEST_F(TimeFixture, PressDuringDeathIsRefusedAndTheEndRestoresNormalTimeWhileHolding) {
    // A press during the death slow motion: refused; its end gives normal time although the
    // player still holds.
    die();
    frames(5);
    tm->EnableSlowMotion();
    ASSERT_GT(framesUntilNormal(120), 0);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    // A death during aiming keeps 0.1, and its end restores normal time while still holding.
    tm->EnableSlowMotion();
    die();
    EXPECT_FLOAT_EQ(scale(), 0.1f);
    ASSERT_GT(framesUntilNormal(120), 0);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    tm->DisableSlowMotion();  // the release sets normal time again
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(TimeFixture, OverlappingDeathsEndEarlyAndTheSecondEndCancelsAnAimBegunBetween) {
    die();
    frames(30);  // 0.05 s of game time into the first run
    die();
    int first = 30 + framesUntilNormal(120);
    EXPECT_NEAR(first * kFrame, 1.0, 0.05) << "the first run to end restores normal time";
    EXPECT_FALSE(tm->smoothSlowMotion()) << "and clears the flag, although the second still runs";
    // An aim begun now is accepted ...
    tm->EnableSlowMotion();
    EXPECT_FLOAT_EQ(scale(), 0.1f);
    // ... and loses its slow motion when the second run ends.
    int second = framesUntilNormal(120);
    EXPECT_GT(second, 0);
    EXPECT_LE(second, 31) << "the second run's remaining 0.05 s of game time";
    EXPECT_FLOAT_EQ(fixedStep(), 0.02f);
}

TEST_F(TimeFixture, OverlappingDeathsWithoutAimingEndAtNormalSpeed) {
    die();
    frames(30);
    die();
    framesUntilNormal(120);
    // The second's remaining 0.05 s passes at normal speed: about 3 frames, at scale 1 already.
    for (int i = 0; i < 5; ++i) {
        w.Frame(kFrame);
        EXPECT_FLOAT_EQ(scale(), 1.0f);
    }
}

TEST_F(TimeFixture, DeathSlowMotionEndsWhenItsTaskIsDroppedOrTheManagerGoes) {
    { auto dropped = tm->SlowMotionWhenCharacterDead(); }
    EXPECT_FLOAT_EQ(scale(), 0.1f);
    EXPECT_GT(framesUntilNormal(120), 0) << "the run belongs to the scheduler, not to the caller";

    die();
    frames(5);
    w.Destroy(&tm->object());
    frames(1);
    EXPECT_EQ(TimeManager::Instance(w), nullptr) << "Instance(w) is cleared with its object";
    EXPECT_GT(framesUntilNormal(120), 0) << "normal time comes back without the manager";
}

TEST_F(TimeFixture, AwaitedDeathSlowMotionCompletesAfterTheRun) {
    bool done = false;
    auto waiter = [](TimeManager* t, bool* flag) -> engine::Task {
        co_await t->SlowMotionWhenCharacterDead();
        *flag = true;
    };
    waiter(tm, &done).Forget(w);
    frames(50);
    EXPECT_FALSE(done);
    frames(20);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST(TimeManagerSpans, NominalTimesAreShortenedByTheSlowFactor) {
    EXPECT_FLOAT_EQ(TimeManager::GetTime(0.2f), 0.02f);
    auto span = TimeManager::GetTimeSpan(0.4f);
    using Millis = std::chrono::duration<double, std::milli>;
    EXPECT_NEAR(Millis(span).count(), 40.0, 1e-4);
    EXPECT_FLOAT_EQ(TimeManager::GetTime(0.0f), 0.0f);
}

TEST(TimeManagerInstance, ALaterManagerReplacesAnEarlierOne) {
    engine::World w;
    auto* a = w.CreateObject("A")->AddComponent<TimeManager>();
    auto* b = w.CreateObject("B")->AddComponent<TimeManager>();
    EXPECT_EQ(TimeManager::Instance(w), b);
    w.Destroy(&a->object());
    w.Frame(kFrame);
    EXPECT_EQ(TimeManager::Instance(w), b) << "destroying the replaced one keeps the newer instance";
}
