// The saw toilet: the laugh after its saw killed the hero, its death stopping the saw before the
// drop, and its tasks ending with its object.
#include <cmath>

#include "ToiletFixture.h"
#include "characters/EnemyAttackZone.h"
#include "core/flow/GameManager.h"
#include "weapons/FloatingText.h"

using namespace toilettest;
using Characters::Toilet::SawToiletEnemy;

// Puts saw toilets into the toilet fixture's room, moves the hero into their zones in small steps
// or calls their methods directly, and reads the result from flags, animation states and the
// world's task and tween counts. Walk points, labels and loose parts are attached before the first
// frames run. Tests with several cases rebuild the room for each, so time scale, tasks and level
// flags start fresh.
class SawToiletRoom : public ToiletRoom {};

TEST_F(SawToiletRoom, AfterTheSawKillsTheHeroItStopsAtOnceLaughsFromAFifteenthOfASecondForOnePointEightThenIdles) {
    // A wide zone: the hero meets it before the walking toilet's body comes near him.
    auto* toilet = SawToilet("SawToilet", {0, 3, 0}, 0.8f);
    toilet->movingPoints = {-2, 2};
    Frames(3);
    EXPECT_EQ(toilet->CurrentAnimationState(), "Idle");
    RunFor(2.5f);
    ASSERT_TRUE(toilet->walking()) << "walks its line after the 2 s start wait";
    EXPECT_NEAR(toilet->object().position().y, 3.0f, 1e-4f) << "the line lies at its own height";
    EXPECT_EQ(toilet->CurrentAnimationState().rfind("Action ", 0), 0u);

    // The hero starts 1.2 above the zone and sinks 0.05 a step, at most 2 units in 40 steps; the
    // condition ends the push as soon as he is dead, so the times below count from the kill.
    PlaceHero(ZoneOf(*toilet)->object().position() + Vector3{0, 1.2f, 0});
    Push(hero->object(), {0, -0.05f, 0}, 40, [&] { return hero->isDead; });
    ASSERT_TRUE(hero->isDead);
    const Vector3 stopped = toilet->object().position();
    EXPECT_FALSE(toilet->patrolling());
    EXPECT_FALSE(toilet->walking()) << "stops on the spot at once";
    RunFor(0.1f);
    EXPECT_EQ(toilet->CurrentAnimationState().rfind("Action ", 0), 0u) << "no laugh before 0.15 s";
    RunFor(0.1f);
    EXPECT_EQ(toilet->CurrentAnimationState().rfind("Laugh ", 0), 0u) << toilet->CurrentAnimationState();
    // The laugh runs from 0.15 s to 1.95 s after the kill. The checks fall at 0.1 and 0.2 s around
    // its start, and at 1.9 and 2.1 s around its end.
    RunFor(1.7f);
    EXPECT_EQ(toilet->CurrentAnimationState().rfind("Laugh ", 0), 0u);
    RunFor(0.2f);
    EXPECT_EQ(toilet->CurrentAnimationState(), "Idle");
    // Longer than the 2 s start wait, so a patrol that began again would have moved it.
    RunFor(5.0f);
    EXPECT_NEAR((toilet->object().position() - stopped).magnitude(), 0, 1e-4f) << "never walks again";
}

TEST_F(SawToiletRoom, OnItsAttackZoneItOnlyShowsAttentionAndWarnsFromPlayUntilTheLevelIsDecided) {
    struct Case {
        const char* name;
        bool started, finished, toiletDead;
        bool attention, warned;
    };
    const Case cases[] = {
        {"before Play: nothing at all", false, false, false, false, false},
        {"in play", true, false, false, true, true},
        {"after the level was decided", true, true, false, false, false},
        {"its toilet dead: the zone does nothing", true, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        engine::Object* gmObject = world->CreateObject("GameManager");
        auto* game = gmObject->AddComponent<Managers::GameManager>();
        game->setEnabled(false);  // its flags only: no level set-up
        game->startLevel = c.started;
        game->finishLevel = c.finished;
        auto* toilet = SawToilet("SawToilet", {0, 0, 0});
        engine::Object* label = world->CreateObject("Attention", &toilet->object());
        // Hidden at first, so a label found active can only have been switched on during the case.
        label->SetActive(false);
        toilet->attentionFloatingText = label->AddComponent<Weapons::FloatingText>();
        // The reach: a box on the toilet's left, away from the saw.
        engine::Object* reach = world->CreateObject("AttackZone", &toilet->object());
        // With the size below, the box spans x from -2 to -1 and y from 0 to 1.2.
        reach->setLocalPosition({-1.5f, 0.6f, 0});
        // Kinematic, so gravity does not pull the reach away from the toilet.
        reach->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        auto* box = reach->AddComponent<engine::BoxCollider>();
        box->setSize({1, 1.2f, 1});
        box->setIsTrigger(true);
        reach->AddComponent<Characters::EnemyAttackZone>()->enemy = toilet;
        Frames(2);
        if (c.toiletDead) {
            toilet->Dead();
            RunFor(0.5f);  // past the death's slow motion
        }
        PlaceHero({-1.5f, 3, 0});
        // The condition is never true, so all 50 steps run: 2.5 units down, from y = 3 to 0.5,
        // which ends inside the box.
        Push(hero->object(), {0, -0.05f, 0}, 50, [] { return false; });
        EXPECT_FALSE(hero->isDead) << "the reach itself never kills";
        EXPECT_EQ(label->activeSelf(), c.attention);
        // The warning is read from the slow motion it turns on. That is why the dead toilet's own
        // slow motion has to be over before the hero comes.
        EXPECT_EQ(world->time().timeScale == Managers::TimeManager::SlowFactor, c.warned);
    }
}

TEST_F(SawToiletRoom, DeathStopsTheSawBeforeItIsDroppedAndDropsHelmetAndAnchor) {
    auto* toilet = SawToilet("SawToilet", {0, 3, 0});
    auto prop = [&](const char* name) {
        engine::Object* o = world->CreateObject(name, &toilet->object());
        o->setLocalPosition({0, 1, 0});
        // Without gravity the parts stay where they are put until the toilet dies.
        o->AddComponent<engine::Rigidbody>()->setUseGravity(false);
        o->AddComponent<engine::BoxCollider>()->setSize({0.3f, 0.1f, 0.3f});
        return o->AddComponent<Weapons::EnemyWeapon>();
    };
    toilet->helmet = prop("Helmet");
    toilet->anchor = prop("Anchor");
    Frames(3);
    auto* saw = static_cast<Weapons::Toilet::Saw*>(toilet->enemyWeapon.get());
    // The saw has to be running first, or finding it stopped after the death would show nothing.
    ASSERT_TRUE(saw->active());
    toilet->Dead();
    // No frame passes after Dead(), so the stop and the three drops must all happen within that
    // call.
    EXPECT_FALSE(saw->active());
    EXPECT_TRUE(saw->IsDrop);
    EXPECT_TRUE(toilet->helmet->IsDrop);
    EXPECT_TRUE(toilet->anchor->IsDrop);
    // Held still, so that only its own spin could turn it.
    saw->GetRigidBody()->setIsKinematic(true);
    const engine::Quaternion still = saw->object().localRotation();
    Frames(10);
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared: 1 means no turn at all.
    EXPECT_NEAR(std::abs(engine::Quaternion::Dot(still, saw->object().localRotation())), 1.0f, 1e-6f)
        << "the dropped saw no longer spins";
}

TEST_F(SawToiletRoom, ItsWalkAndLaughEndWithItsObject) {
    struct Case {
        const char* name;
        bool walking, laughing;
    };
    for (const Case c : {Case{"walking", true, false}, Case{"laughing", false, true}}) {
        SCOPED_TRACE(c.name);
        Rebuild();
        Frames(1);
        // Taken after one frame and before the toilet exists, so tasks of the room itself are part
        // of the baseline and do not count against the toilet.
        const size_t rootsBefore = world->tasks().rootCount();
        auto* toilet = SawToilet("SawToilet", {0, 3, 0});
        // The laughing case gets no points, which keeps a walk out of what it measures.
        if (c.walking) toilet->movingPoints = {-2, 2};
        Frames(3);
        if (c.walking) {
            RunFor(2.5f);
            ASSERT_TRUE(toilet->walking());
        }
        if (c.laughing) {
            // Started directly, without a hero to kill; the toilet's object is passed as the owner
            // of the task.
            toilet->OnSuccessfulAttack().Forget(*world, &toilet->object());
            Frames(15);
        }
        // Shows that a task is really pending; otherwise the return to the baseline would hold
        // trivially.
        EXPECT_GT(world->tasks().rootCount(), rootsBefore);
        world->Destroy(&toilet->object());
        Frames(3);
        EXPECT_EQ(world->tasks().rootCount(), rootsBefore);
        // A tween left over would go on moving an object that is gone.
        EXPECT_EQ(world->tweens().activeCount(), 0u);
    }
}
