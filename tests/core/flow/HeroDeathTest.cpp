// The hero's death on a trap ends the attempt: a shot that carries him through a flame or over
// spikes kills him there, and the lose screen opens once, 0.2 s of game time later.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "characters/Hero.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "support/decisions.h"

using flowtest::FlowTest;

// The flow's world with physics, so that shots find surfaces and traps feel bodies.
class HeroDeath : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        world->AddSystem<engine::Physics>(*world);
    }
};

TEST_F(HeroDeath, ATrapOnTheWayKillsTheHeroAndTheLoseScreenOpensOnce) {
    struct Case {
        const char* trap;
        const char* cause;
        float trapAt, jumpTo;  // to the hero's left, along the floor, in the gap to the wall
        float width;           // of the trap, as a share of its own
    };
    // A flame on the way, and a short row of spikes he lands in.
    for (const Case& c : {Case{"Blocks/Flame", "flame", -0.55f, -0.6f, 1.0f},
                          Case{"Blocks/Spikes", "spikes", -0.55f, -0.6f, 0.3f}}) {
        SCOPED_TRACE(c.trap);
        TearDown();
        SetUp();
        StartGame();
        game->Play();
        ASSERT_TRUE(game->startLevel);
        Characters::Hero* hero = Hero();
        ASSERT_NE(hero, nullptr);
        const engine::Vector3 at = hero->object().position();
        engine::Object* source = world->content().Load(c.trap);
        ASSERT_NE(source, nullptr);
        engine::Object* trap = world->Instantiate(*source);
        trap->setPosition(at + engine::Vector3{c.trapAt, 0, 0});
        trap->setLocalScale({c.width, 1, 1});
        Frames(2);
        ASSERT_FALSE(hero->isDead);
        testsupport::JournalSince journal(*world);
        const engine::Vector3 chest = hero->chestPosition();
        hero->Shoot(chest, at + engine::Vector3{c.jumpTo, 0, 0});
        ASSERT_TRUE(journal.Has(testsupport::Shot("Ground", PositionType::Above, PlaceType::Ground,
                                                  Characters::HeroRoutine::MoveFromGroundToGround)))
            << "a jump along the floor";
        ASSERT_TRUE(RunUntil([&] { return hero->isDead; }, 120)) << "the jump goes through the trap";
        const Decision death = Decision::Death(hero->object().name(), c.cause, true);
        EXPECT_TRUE(journal.Has(death)) << testsupport::Describe(journal.entries());
        EXPECT_FALSE(hero->IsMoving());
        ASSERT_TRUE(RunUntil([&] { return lose->isShown(); }, 120));
        // Nothing more of him: another death, a shot and a push all do nothing.
        hero->Dead();
        hero->Shoot(hero->chestPosition(), hero->chestPosition() + engine::Vector3{1, 0, 0});
        hero->SetRepelAffect();
        RunFor(3);
        EXPECT_TRUE(lose->isShown());
        EXPECT_EQ(journal.Count(Decision::Kind::Lose), 1) << "the lose screen opens once";
        EXPECT_EQ(journal.Count(death), 1);
    }
}

TEST_F(HeroDeath, OnceTheLevelIsWonNothingKillsTheHero) {
    // A flame on the floor to his left; the level's enemies all die, then he jumps into the
    // flame, a blast reaches him and a danger is raised: the win screen shows him alive.
    StartGame();
    game->Play();
    Characters::Hero* hero = Hero();
    ASSERT_NE(hero, nullptr);
    const engine::Vector3 at = hero->object().position();
    engine::Object* source = world->content().Load("Blocks/Flame");
    ASSERT_NE(source, nullptr);
    world->Instantiate(*source)->setPosition(at + engine::Vector3{-0.55f, 0, 0});
    Frames(2);
    testsupport::JournalSince journal(*world);
    for (Characters::Enemy* e : Enemies()) e->Dead();
    ASSERT_EQ(journal.Count(Decision::Kind::Win), 1);
    hero->Shoot(hero->chestPosition(), at + engine::Vector3{-0.6f, 0, 0});
    ASSERT_TRUE(journal.Has(testsupport::Shot("Ground", PositionType::Above, PlaceType::Ground,
                                              Characters::HeroRoutine::MoveFromGroundToGround)));
    RunFor(1);
    hero->SetDeathCause("bomb");
    hero->Dead();
    hero->DismemberedBody(3);
    hero->SetCollisionWarning(true);
    EXPECT_FALSE(hero->AnyCollisionWarning()) << "no danger is shown to a hero nothing can hurt";
    ASSERT_TRUE(RunUntil([&] { return win->isShown(); }, 600));
    EXPECT_FALSE(hero->isDead);
    EXPECT_FALSE(lose->isShown());
    EXPECT_EQ(journal.DeathsOf(hero->object().name()), 0) << testsupport::Describe(journal.entries());
    EXPECT_EQ(world->time().timeScale, 1.0f);
}
