// Tweens: when they apply, how they end and what kills them.
#include <gtest/gtest.h>

#include "platform/tween.h"
#include "platform/world.h"

using namespace engine;

namespace {
// Checks tweens by stepping a world frame by frame: values change during Frame and not in the call
// that creates the tween, and the completion callback runs only when a tween reaches its end.
// Killing a tween or destroying its target stops it without that callback. Each test has its own
// world.
constexpr float kFrame = 1.0f / 60.0f;
}

TEST(Tweens, ZeroLengthAppliesAtTheNextTweenStepNotInTheCall) {
    World w;
    Object* o = w.CreateObject("O");
    bool completed = false;
    tweens::Scale(*o, 0.0f, 0.0f).OnComplete([&] { completed = true; });
    EXPECT_EQ(o->localScale(), Vector3::one());
    EXPECT_FALSE(completed);
    w.Frame(kFrame);
    EXPECT_EQ(o->localScale(), Vector3::zero());
    EXPECT_TRUE(completed);
}

TEST(Tweens, MoveTakesItsStartAtTheFirstStepAndEndsExactly) {
    World w;
    Object* o = w.CreateObject("O");
    Tween t = tweens::Move(*o, {6, 0, 0}, 1.0f).SetEase(Ease::Linear);
    o->setPosition({0, 0, 0});
    for (int i = 0; i < 30; ++i) w.Frame(kFrame);
    // Thirty frames are half of the one-second linear move, so x is half of 6; the tolerance
    // covers the rounding of summed frame times.
    EXPECT_NEAR(o->position().x, 3.0f, 1e-3f);
    EXPECT_TRUE(t.IsActive());
    for (int i = 0; i < 30; ++i) w.Frame(kFrame);
    EXPECT_EQ(o->position(), (Vector3{6, 0, 0}));
    EXPECT_FALSE(t.IsActive());
}

TEST(Tweens, KillSkipsCompletionAndScaledTimeStretchesUnderSlowMotion) {
    World w;
    Object* o = w.CreateObject("O");
    bool completed = false;
    Tween t = tweens::Move(*o, {1, 0, 0}, 0.5f).OnComplete([&] { completed = true; });
    w.Frame(kFrame);
    t.Kill();
    for (int i = 0; i < 60; ++i) w.Frame(kFrame);
    EXPECT_FALSE(completed);
    EXPECT_LT(o->position().x, 1.0f);

    w.time().timeScale = 0.1f;
    bool scaledDone = false, realDone = false;
    tweens::Delay(w, 1.0f, [&] { scaledDone = true; });
    // Runs this delay on real time. At scale 0.1, 60 frames give it its full second but the other
    // one only 0.1, which needs 600 frames in all.
    tweens::Delay(w, 1.0f, [&] { realDone = true; }).SetUpdate(true);
    for (int i = 0; i < 60; ++i) w.Frame(kFrame);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    for (int i = 0; i < 540; ++i) w.Frame(kFrame);
    EXPECT_TRUE(scaledDone);
}

TEST(Tweens, DieWithTheirTargetAndTheLastAppliedWins) {
    World w;
    Object* o = w.CreateObject("O");
    float value = 0;
    bool completed = false;
    // The object is passed only as the target whose life bounds the tween; the getter and setter
    // work on the local value.
    tweens::Float(w, [&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f, o)
        .OnComplete([&] { completed = true; });
    w.Frame(kFrame);
    w.Destroy(o);
    w.Frame(kFrame);
    float frozen = value;
    for (int i = 0; i < 70; ++i) w.Frame(kFrame);
    EXPECT_EQ(value, frozen);
    EXPECT_FALSE(completed);

    Object* p = w.CreateObject("P");
    tweens::Move(*p, {5, 0, 0}, 0.5f);
    tweens::Move(*p, {-5, 0, 0}, 0.5f);  // newer, applied later in the same step
    for (int i = 0; i < 40; ++i) w.Frame(kFrame);
    EXPECT_EQ(p->position(), (Vector3{-5, 0, 0}));
}

TEST(Tweens, RotateEndsOnTheGivenEuler) {
    World w;
    Object* o = w.CreateObject("O");
    o->setLocalEulerAngles({0, 90, 0});
    tweens::Rotate(*o, {0, -90, 0}, 0.25f);
    // The turn takes 15 frames, so 20 leave room to finish.
    for (int i = 0; i < 20; ++i) w.Frame(kFrame);
    // The angle must read back as given, -90, and not as the equal turn of 270.
    EXPECT_EQ(o->localEulerAngles(), (Vector3{0, -90, 0}));
}
