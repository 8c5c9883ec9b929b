// The saw toilet: the laugh after its saw killed the hero, its death stopping the saw before the
// drop, and its tasks ending with its object.
#include <cmath>

#include "ToiletFixture.h"

using namespace toilettest;
using Characters::Toilet::SawToiletEnemy;

class SawToiletRoom : public ToiletRoom {};

TEST_F(SawToiletRoom, AfterTheSawKillsTheHeroItLaughsFromAFifteenthOfASecondForOnePointEightThenIdles) {
    auto* toilet = SawToilet("SawToilet", {0, 3, 0});
    Frames(3);
    EXPECT_EQ(toilet->CurrentAnimationState(), "Idle");
    PlaceHero(ZoneOf(*toilet)->object().position() + Vector3{0, 1.2f, 0});
    Push(hero->object(), {0, -0.05f, 0}, 40, [&] { return hero->isDead; });
    ASSERT_TRUE(hero->isDead);
    // The death's slow motion stretches game time; the laugh runs on game time.
    auto runFor = [&](float seconds) {
        const double until = world->time().time + seconds;
        while (world->time().time < until) Frames(1);
    };
    runFor(0.1f);
    EXPECT_EQ(toilet->CurrentAnimationState(), "Idle");
    runFor(0.1f);
    EXPECT_EQ(toilet->CurrentAnimationState().rfind("Laugh ", 0), 0u) << toilet->CurrentAnimationState();
    runFor(1.7f);
    EXPECT_EQ(toilet->CurrentAnimationState().rfind("Laugh ", 0), 0u);
    runFor(0.2f);
    EXPECT_EQ(toilet->CurrentAnimationState(), "Idle");
    EXPECT_FALSE(toilet->patrolling());
}

TEST_F(SawToiletRoom, DeathStopsTheSawBeforeItIsDroppedAndDropsHelmetAndAnchor) {
    auto* toilet = SawToilet("SawToilet", {0, 3, 0});
    auto prop = [&](const char* name) {
        engine::Object* o = world->CreateObject(name, &toilet->object());
        o->setLocalPosition({0, 1, 0});
        o->AddComponent<engine::Rigidbody>()->setUseGravity(false);
        o->AddComponent<engine::BoxCollider>()->setSize({0.3f, 0.1f, 0.3f});
        return o->AddComponent<Weapons::EnemyWeapon>();
    };
    toilet->helmet = prop("Helmet");
    toilet->anchor = prop("Anchor");
    Frames(3);
    auto* saw = static_cast<Weapons::Toilet::Saw*>(toilet->enemyWeapon.get());
    ASSERT_TRUE(saw->active());
    toilet->Dead();
    EXPECT_FALSE(saw->active());
    EXPECT_TRUE(saw->IsDrop);
    EXPECT_TRUE(toilet->helmet->IsDrop);
    EXPECT_TRUE(toilet->anchor->IsDrop);
    // Held still, so that only its own spin could turn it.
    saw->GetRigidBody()->setIsKinematic(true);
    const engine::Quaternion still = saw->object().localRotation();
    Frames(10);
    EXPECT_NEAR(std::abs(engine::Quaternion::Dot(still, saw->object().localRotation())), 1.0f, 1e-6f)
        << "the dropped saw no longer spins";
}

TEST_F(SawToiletRoom, ItsLaughEndsWithItsObject) {
    auto* toilet = SawToilet("SawToilet", {0, 3, 0});
    Frames(3);
    const size_t rootsBefore = world->tasks().rootCount();
    toilet->OnSuccessfulAttack().Forget(*world, &toilet->object());
    Frames(15);
    EXPECT_GT(world->tasks().rootCount(), rootsBefore);
    world->Destroy(&toilet->object());
    Frames(3);
    EXPECT_EQ(world->tasks().rootCount(), rootsBefore);
}
