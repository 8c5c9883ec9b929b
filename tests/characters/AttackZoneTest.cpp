// The attack zone's flows: the baton strike's kill or miss at its hit moment, the shield's push,
// the level-state gates, and what a hit moment does to a hero who is already dead.
#include <gtest/gtest.h>

#include "tests/characters/EnemyFixture.h"
#include "support/decisions.h"

namespace {

using namespace enemytest;
using Characters::Enemy;

enum class Kind { Baton, Arm, Shield, ShieldToilet };
enum class Outcome { Kill, Miss, Push, Nothing };

const char* Name(Kind k) {
    switch (k) {
        case Kind::Baton: return "baton";
        case Kind::Arm: return "arm toilet";
        case Kind::Shield: return "shield";
        case Kind::ShieldToilet: return "shield toilet";
    }
    return "?";
}

class AttackZone : public EnemyRoom {
protected:
    // The enemy stands at x = 0 on a floor of its own behind the hero's plane, so that the hero
    // never touches its body or its trigger: the test tells the zone when he enters and leaves.
    Enemy* Make(Kind k, float yaw = 270) {
        Box("EnemyFloor", {0, -0.5f, 3}, {20, 1, 2});
        const Vector3 at{0, 0, 3};
        switch (k) {
            case Kind::Baton: return MakeEnemy<Characters::BatonEnemy>("Baton", at, yaw);
            case Kind::Arm: return MakeEnemy<Characters::Toilet::ArmToiletEnemy>("Arm", at, yaw);
            case Kind::Shield: return MakeEnemy<Characters::ShieldEnemy>("Shield", at, yaw);
            case Kind::ShieldToilet: return MakeEnemy<Characters::Toilet::ShieldToiletEnemy>("Toilet", at, yaw);
        }
        return nullptr;
    }
    // The hero at x = -3 on the ground, and a wall at the right he may shoot at.
    void HeroAndWall(bool moving) {
        Box("WallRight", {4.5f, 3, 0}, {1, 6, 2});
        Box("WallLeft", {-6.5f, 3, 0}, {1, 6, 2});
        PlaceHero({-3, 0, 0});
        Frames(30);  // everybody starts and stands
        if (moving) {
            ShootAt({4, 2.5f, 0});
            Frames(2);
            ASSERT_TRUE(hero->IsMoving());
        }
    }
};

TEST_F(AttackZone, TheHitMomentKillsMissesOrPushesByKindMoveAndPlace) {
    struct Case {
        Kind kind;
        bool moving;
        bool insideAtHit;
        Outcome expected;
        bool screened = false;  // a block of the room stands between the enemy and the hero
    };
    const Case cases[] = {
        {Kind::Baton, false, true, Outcome::Kill},         {Kind::Baton, false, false, Outcome::Miss},
        {Kind::Baton, true, true, Outcome::Kill},          {Kind::Baton, true, false, Outcome::Miss},
        {Kind::Arm, false, true, Outcome::Kill},           {Kind::Arm, true, false, Outcome::Miss},
        {Kind::Shield, true, true, Outcome::Push},         {Kind::Shield, true, false, Outcome::Push},
        {Kind::Shield, false, true, Outcome::Nothing},     {Kind::ShieldToilet, true, true, Outcome::Push},
        {Kind::ShieldToilet, false, true, Outcome::Nothing},
        // A strike reaches him only where no block stands between them.
        {Kind::Baton, false, true, Outcome::Miss, true},   {Kind::Arm, false, true, Outcome::Miss, true},
        {Kind::Shield, true, true, Outcome::Push, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + (c.moving ? ", moving" : ", standing") +
                     (c.insideAtHit ? ", inside" : ", gone") + (c.screened ? ", screened" : ""));
        TearDownRoom();
        SetUp();
        Enemy* enemy = Make(c.kind);
        // Halfway along the line from the enemy's body to the hero's chest.
        if (c.screened) Box("Screen", {-1.5f, 0.85f, 1.5f}, {0.5f, 1, 0.5f});
        HeroAndWall(c.moving);
        engine::LogCapture log;
        Enter(zone);
        if (!c.insideAtHit) {
            Frames(1);
            Leave(zone);
        }
        Seconds(6);  // well past the hit moment, slow motion included
        EXPECT_EQ(hero->isDead, c.expected == Outcome::Kill);
        if (c.screened) {
            EXPECT_FALSE(hero->AnyCollisionWarning()) << "no danger left to show";
        }
        EXPECT_EQ(log.count("Miss"), c.expected == Outcome::Miss ? 1 : 0);
        // The push sends him on a forced move: from mid-flight it flies as a repel (which clears
        // the flag again when it lands).
        EXPECT_EQ(hero->lastRoutine() == Characters::HeroRoutine::MoveFromAirAfterRepel, c.expected == Outcome::Push);
        if (c.expected == Outcome::Push) {
            EXPECT_NEAR(hero->GetMoveDirection().x, -1, 1e-5f) << "placed at yaw 270";
        }
        if (c.expected == Outcome::Kill || c.expected == Outcome::Miss) {
            EXPECT_EQ(enemy->attackFloatingText->type,
                      c.expected == Outcome::Kill ? FloatingTextType::Hit : FloatingTextType::Miss);
            EXPECT_EQ(hero->deathCause().empty(), c.expected != Outcome::Kill);
        }
        EXPECT_FALSE(enemy->isDead);
    }
}

TEST_F(AttackZone, AHitMomentNeverStrikesAHeroWhoIsAlreadyDead) {
    // Two baton enemies whose zones overlap, and a shield: the hero dies of the first strike (or
    // of something else) before the others' hit moments.
    for (Kind second : {Kind::Baton, Kind::Shield}) {
        SCOPED_TRACE(Name(second));
        TearDownRoom();
        SetUp();
        Enemy* first = Make(Kind::Baton);
        Characters::EnemyAttackZone* firstZone = zone;
        Enemy* other = MakeEnemy<Characters::BatonEnemy>("Baton2", {1, 0, 3});
        if (second == Kind::Shield) other = MakeEnemy<Characters::ShieldEnemy>("Shield", {1, 0, 3});
        Characters::EnemyAttackZone* otherZone = zone;
        HeroAndWall(second == Kind::Shield);
        int deaths = 0;
        engine::LogCapture log;
        testsupport::JournalSince journal(*world);
        Enter(firstZone);
        Frames(5);
        Enter(otherZone);
        if (second == Kind::Shield) {
            // Killed by a hazard in the swing.
            hero->SetDeathCause("saw");
            hero->Dead();
        }
        Seconds(6);
        deaths = journal.DeathsOf(hero->object().name());
        EXPECT_TRUE(hero->isDead);
        EXPECT_EQ(deaths, 1) << "one death";
        EXPECT_EQ(log.count("Miss"), 0) << "a dead hero is neither struck nor missed";
        EXPECT_TRUE(firstZone->heroInAttackZoneFlag()) << "a dead hero's collider sends no leaving";
        EXPECT_FALSE(otherZone->HeroInAttackZone(engine::Ref<Characters::Hero>(hero)));
        EXPECT_FALSE(hero->repel()) << "a dead hero is not pushed";
        if (second == Kind::Baton) {
            EXPECT_EQ(first->attackFloatingText->type, FloatingTextType::Hit);
            EXPECT_FALSE(LabelShown(other)) << "no Hit label over the second baton";
        }
    }
}

TEST_F(AttackZone, TheBatonFlowStopsWhenTheLevelEndsAndAStrikeStopsAtTheBatonsDeath) {
    // Won during the 0.15 s wait: the attention shows, no attack follows.
    Enemy* enemy = Make(Kind::Baton);
    HeroAndWall(false);
    Enter(zone);
    game->finishLevel = true;
    Seconds(3);
    auto* baton = static_cast<Characters::BatonEnemy*>(enemy);
    EXPECT_FALSE(baton->striking());
    EXPECT_NE(baton->CurrentAnimationState(), "Attack");
    EXPECT_FALSE(hero->isDead);

    // The baton dies before its hit moment: the strike ends there, the hero lives, and the
    // zone's completion never runs (no Miss either).
    game->finishLevel = false;
    engine::LogCapture log;
    Enter(zone);
    ASSERT_TRUE(RunUntil([&] { return baton->striking(); }, 1));
    baton->Dead();
    EXPECT_FALSE(baton->striking());
    Seconds(3);
    EXPECT_FALSE(hero->isDead);
    EXPECT_EQ(log.count("Miss"), 0);
    EXPECT_FALSE(baton->patrolling()) << "a dead baton does not walk again";
    // Entering a dead enemy's zone does nothing.
    Enter(zone);
    Seconds(1);
    EXPECT_FALSE(baton->striking());
}

TEST_F(AttackZone, AShieldThatDiesInItsSwingStillFreesTheMovingHero) {
    for (Kind k : {Kind::Shield, Kind::ShieldToilet}) {
        SCOPED_TRACE(Name(k));
        TearDownRoom();
        SetUp();
        Enemy* shield = Make(k);
        HeroAndWall(true);
        const Vector3 ownDirection = hero->GetMoveDirection();
        Enter(zone);
        Frames(2);
        shield->Dead();  // the hero's touch, a box, a hazard...
        Seconds(2);  // the death's slow motion stretches the swing
        EXPECT_EQ(hero->lastRoutine(), Characters::HeroRoutine::MoveFromAirAfterRepel)
            << "the completion ran after the shield died";
        EXPECT_NEAR((hero->GetMoveDirection() - ownDirection).magnitude(), 0, 1e-5f)
            << "he carries on his own way, not the shield's";
        if (k == Kind::ShieldToilet) {
            EXPECT_FALSE(LabelShown(shield)) << "no Repel label over a toilet that died in the swing";
        }
    }
}

TEST_F(AttackZone, TheShieldToiletShowsRepelAtItsHitMomentAndDropsItsStoppedGears) {
    auto* toilet = static_cast<Characters::Toilet::ShieldToiletEnemy*>(Make(Kind::ShieldToilet));
    std::vector<Weapons::Toilet::Gear*> gears;
    for (int i = 0; i < 2; ++i) {
        engine::Object* g = world->CreateObject("Gear" + std::to_string(i), &toilet->object());
        g->AddComponent<engine::Rigidbody>();
        g->AddComponent<engine::BoxCollider>()->setSize({0.2f, 0.2f, 0.05f});
        gears.push_back(g->AddComponent<Weapons::Toilet::Gear>());
        toilet->gears.emplace_back(gears.back());
    }
    HeroAndWall(true);
    Enter(zone);
    // The label shows in the frame of the push.
    ASSERT_TRUE(RunUntil([&] { return hero->repel(); }, 2));
    EXPECT_TRUE(LabelShown(toilet));
    EXPECT_EQ(toilet->attackFloatingText->type, FloatingTextType::Repel);
    Seconds(2);
    EXPECT_FALSE(LabelShown(toilet)) << "shown 1.5 s";

    toilet->Dead();
    for (auto* g : gears) {
        EXPECT_FALSE(g->active()) << "stopped before it drops";
        EXPECT_TRUE(g->IsDrop);
        EXPECT_FALSE(g->object().IsChildOf(&toilet->object()));
    }
}

TEST_F(AttackZone, ThePushDirectionComesFromThePlacedYawNotFromTheHerosSide) {
    struct Case {
        float yaw;
        float heroX;
        float expectedX;
    };
    const Case cases[] = {
        {90, -3, 1}, {90, 3, 1}, {270, -3, -1}, {270, 3, -1}, {-270, -3, 1}, {450, 3, 1},
        {90.2f, 3, 1}, {89.8f, -3, 1}, {0, -3, -1}, {180, 3, -1}, {-90, -3, -1}, {92, -3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("yaw " + std::to_string(c.yaw) + ", hero at x " + std::to_string(c.heroX));
        TearDownRoom();
        SetUp();
        Box("EnemyFloor", {0, -0.5f, 3}, {20, 1, 2});
        auto* shield = MakeEnemy<Characters::ShieldEnemy>("Shield", {0, 0, 3}, c.yaw);
        PlaceHero({c.heroX, 0, 0});
        Frames(3);
        EXPECT_NEAR(shield->GetDirectionRepel().x, c.expectedX, 1e-6f);
        // Turning to the hero in a strike does not change it.
        shield->Attack(nullptr);
        Frames(2);
        EXPECT_EQ(shield->flip(), 0 >= c.heroX) << "faces the hero";
        EXPECT_NEAR(shield->GetDirectionRepel().x, c.expectedX, 1e-6f);
    }
}

TEST_F(AttackZone, ASecondEnteringRestartsTheStrikeAndOnlyItsHitMomentCounts) {
    for (Kind k : {Kind::Baton, Kind::Shield}) {
        SCOPED_TRACE(Name(k));
        TearDownRoom();
        SetUp();
        Enemy* enemy = Make(k);
        HeroAndWall(false);
        int hits = 0;
        enemy->Attack([&] { ++hits; });
        Seconds(0.2f);
        enemy->Attack([&] { hits += 10; });
        // The baton's hit comes 0.35 of the clip after the second start, the shield's 0.25 s.
        const float hitAt = k == Kind::Baton ? 0.35f * kAttackClip : 0.25f;
        Seconds(hitAt - 0.05f);
        EXPECT_EQ(hits, 0) << "the first strike's action never runs";
        Seconds(0.1f);
        EXPECT_EQ(hits, 10);
    }
}

}  // namespace

namespace {

using namespace enemytest;

class ShieldPush : public EnemyRoom {};

TEST_F(ShieldPush, AFlightIntoAShieldsReachEndsOnANewShotAlongThePlacedDirection) {
    // The hero flies from the ground toward the right wall through a shield's reach (for real:
    // his collider enters the trigger); the shield faces the room so as to push toward -x.
    for (float yaw : {270.0f, 90.0f}) {
        SCOPED_TRACE("yaw " + std::to_string(yaw));
        TearDownRoom();
        SetUp();
        Box("WallRight", {4.5f, 3, 0}, {1, 6, 2});
        Box("WallLeft", {-6.5f, 3, 0}, {1, 6, 2});
        auto* shield = MakeEnemy<Characters::ShieldEnemy>("Shield", {0.5f, 1.6f, 0}, yaw, 1.2f);
        Box("Shelf", {0.5f, 1.5f, 0}, {0.6f, 0.2f, 2});
        PlaceHero({-3, 0, 0});
        Frames(30);
        testsupport::JournalSince journal(*world);
        ShootAt({4, 3.2f, 0});
        ASSERT_TRUE(RunUntil([&] { return hero->repel(); }, 4)) << "pushed at the hit moment";
        const float expectedX = yaw == 90.0f ? 1.0f : -1.0f;
        EXPECT_NEAR(hero->GetMoveDirection().x, expectedX, 1e-5f);
        ASSERT_TRUE(RunUntil([&] { return !hero->isMovingFlag() && !hero->repel(); }, 6)) << "the forced move lands";
        EXPECT_EQ(hero->lastRoutine(), Characters::HeroRoutine::MoveFromAirAfterRepel);
        EXPECT_EQ(hero->placeType, PlaceType::Wall);
        EXPECT_NEAR(hero->object().position().x, yaw == 90.0f ? 4 - 0.22f : -6 + 0.22f, 0.05f);
        int forced = 0;
        for (const Decision& d : journal.entries())
            forced += d.IsShot() && d.routine == ToString(Characters::HeroRoutine::MoveFromAirAfterRepel) ? 1 : 0;
        EXPECT_EQ(forced, 1) << "the push is a shot of its own";
        // Pushed toward +x he flies on through the shield itself, which his touch kills.
        EXPECT_EQ(shield->isDead, yaw == 90.0f);
        EXPECT_FALSE(hero->isDead);
    }
}

}  // namespace
