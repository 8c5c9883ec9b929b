// The bomb throwers: the sight test, the watch loop from the level's start, the throw's timing
// on the "Attack" clip, the cancelled throw, a death that ends the throw, the toilet kind's
// decorative bomb, and the content check of their links and clips.
#include <gtest/gtest.h>

#include "characters/BombEnemy.h"
#include "characters/toilet/BombToiletEnemy.h"
#include "core/flow/GameManager.h"
#include "platform/log.h"
#include "weapons/BombFixture.h"

namespace {

using bombtest::BombRoom;
using engine::Vector3;

constexpr float kAttackClip = 1.2f;

std::string Controller(float attack) {
    return R"({"defaultState": "Idle", "clips": [
      {"name": "Idle", "length": 2, "loop": true}, {"name": "LookAround", "length": 2.4},
      {"name": "Action 1", "length": 1, "loop": true}, {"name": "Action 2", "length": 1, "loop": true},
      {"name": "Action 3", "length": 1, "loop": true}, {"name": "Action 4", "length": 1, "loop": true},
      {"name": "Attack", "length": )" +
           std::to_string(attack) + "}]}";
}

class ThrowerRoom : public BombRoom {
protected:
    template <class T>
    T* MakeThrower(Vector3 feet, float attackClip = kAttackClip) {
        auto* t = Character<T>("Thrower", feet);
        auto* animator = t->object().template AddComponent<engine::Animator>();
        std::vector<std::string> errors;
        animator->SetController(engine::AnimatorController::Parse(Controller(attackClip), "thrower", errors));
        EXPECT_TRUE(errors.empty());
        engine::Object* point = world->CreateObject("Hand", &t->object());
        point->setLocalPosition({0, 1, -0.5f});  // in front of the body, clear of it
        if constexpr (std::is_same_v<T, Characters::BombEnemy>)
            t->hand = point;
        else
            t->chest = point;
        MakeBomb(point, {}, t);
        t->Awake();  // caches the animator added after creation
        return t;
    }
    // The game's start flag, without the game manager's own start-up.
    void StartLevel() {
        auto* gm = world->CreateObject("GameManager")->AddComponent<Managers::GameManager>();
        gm->setEnabled(false);
        gm->startLevel = true;
    }
    Weapons::Bomb* BombOf(Characters::Enemy* e) { return dynamic_cast<Weapons::Bomb*>(e->enemyWeapon.get()); }
};

TEST_F(ThrowerRoom, OnlyAWallCutsTheLineOfSight) {
    struct Row {
        const char* between;
        const char* layer;  // nullptr: nothing between
        bool clear;
    };
    const Row rows[] = {
        {"nothing", nullptr, true},
        {"a wall", "Wall", false},
        {"a block on another layer", "Default", true},
        {"a dead body part", "Dead", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.between);
        TearDownRoom();
        SetUp();
        PlaceHero({-3, 0, 0});
        auto* thrower = MakeThrower<Characters::BombEnemy>({3, 0, 0});
        if (row.layer) {
            engine::Object* block = Box("Between", {0, 1, 0}, {0.5f, 3, 3});
            block->setLayer(world->content().layers().NameToLayer(row.layer));
        }
        Frames(1);
        EXPECT_EQ(thrower->Check(), row.clear);
    }
    TearDownRoom();
    SetUp();
    auto* alone = MakeThrower<Characters::BombEnemy>({3, 0, 0});
    Frames(1);
    EXPECT_FALSE(alone->Check()) << "no hero";
    PlaceHero({-3, 0, 0});
    EXPECT_TRUE(alone->Check());
    alone->SetDeathCause("test");
    alone->Dead();
    EXPECT_FALSE(alone->Check()) << "a dead thrower sees nothing";
}

// Hanging, the hero's origin is 0.6 below the ceiling and his figure hangs from it, chest below
// the origin: a body collider left standing up from his feet would lie in the ceiling, and the
// sight ray to his chest would pass under it and meet the ceiling behind him.
TEST_F(ThrowerRoom, AHeroHangingFromTheCeilingInItsViewIsSeenAndThrownAt) {
    Ground();
    Box("Ceil", {0, 6.1f, 0}, {20, 1, 2});
    MakeHero({-2, 5.0f, 0}, PlaceType::Ceil);
    hero->object().SetParent(root, true);
    hero->chest->setLocalPosition({0, -0.2f, 0});  // where the hanging clips carry it
    levels->currentHero = hero;
    auto* thrower = MakeThrower<Characters::BombEnemy>({2, 0, 0});
    StartLevel();
    Frames(1);
    const engine::Bounds body = hero->Collider()->bounds();
    EXPECT_NEAR(body.max().y, 5.6f, 1e-3f) << "the body hangs from the ceiling";
    EXPECT_NEAR(body.min().y, 5.6f - 1.28f, 1e-3f);
    EXPECT_TRUE(thrower->Check());
    Weapons::Bomb* bomb = BombOf(thrower);
    GameSeconds(1.0f + 0.5f + 0.45f + 0.05f);
    EXPECT_TRUE(bomb->isThrowing() || bomb->exploded()) << "thrown at the hanging hero";

    // Leaving the ceiling he stands up again from his feet.
    hero->chest->setLocalPosition({0, 0.9f, 0});
    ShootAt({0, 0, 0});
    Frames(2);
    EXPECT_NEAR(hero->Collider()->bounds().min().y, hero->object().position().y, 1e-3f);
}

TEST_F(ThrowerRoom, TheThrowComesOnTheClipAndTheBombIsReadyAgainAfterItGrowsBack) {
    struct Row {
        bool toilet;
        float throwTime;
    };
    for (const Row row : {Row{false, 0.45f}, Row{true, 0.35f}}) {
        SCOPED_TRACE(row.toilet ? "bomb toilet" : "bomb enemy");
        TearDownRoom();
        SetUp();
        PlaceHero({-4, 0, 0});
        Characters::BombThrower* thrower =
            row.toilet ? static_cast<Characters::BombThrower*>(MakeThrower<Characters::Toilet::BombToiletEnemy>({3, 0, 0}))
                       : MakeThrower<Characters::BombEnemy>({3, 0, 0});
        Weapons::Bomb* bomb = BombOf(thrower);
        Frames(1);
        engine::LogCapture log;
        thrower->Attack(nullptr);
        EXPECT_EQ(log.count("!!!"), 1);
        EXPECT_FALSE(thrower->flip()) << "the hero is on its left: yaw 0";
        EXPECT_FLOAT_EQ(thrower->object().eulerAngles().y, 0.0f);
        GameSeconds(0.5f + 0.05f);
        EXPECT_EQ(log.count("Bomb attack"), 1);
        EXPECT_EQ(thrower->CurrentAnimationState(), "Attack");
        EXPECT_FALSE(bomb->isThrowing());
        GameSeconds(row.throwTime - 0.1f);
        EXPECT_FALSE(bomb->isThrowing()) << "not before the throw time";
        GameSeconds(0.1f);
        EXPECT_TRUE(bomb->isThrowing() || bomb->exploded()) << "thrown at 0.5 s + the throw time";
        EXPECT_FALSE(thrower->ready());
        // The bomb is handed to its preparation at C + 1 s and grows for 0.5 s.
        GameSeconds(kAttackClip + 1.0f - 0.5f - row.throwTime - 0.05f + 0.1f);
        EXPECT_EQ(bomb->object().parent(), thrower->object().Find("Hand"));
        EXPECT_FALSE(thrower->ready());
        GameSeconds(0.5f);
        EXPECT_TRUE(thrower->ready());
        EXPECT_FALSE(thrower->isDead);
    }
}

TEST_F(ThrowerRoom, AHeroBehindAWallAfterTheAnnouncementIsNotThrownAt) {
    PlaceHero({-4, 0, 0});
    auto* thrower = MakeThrower<Characters::BombEnemy>({3, 0, 0});
    Frames(1);
    engine::LogCapture log;
    thrower->Attack(nullptr);
    Box("Wall", {0, 1, 0}, {0.5f, 4, 3});
    GameSeconds(1.5f);
    EXPECT_EQ(log.count("!!!"), 1);
    EXPECT_EQ(log.count("Cancel bomb attack"), 1);
    EXPECT_FALSE(BombOf(thrower)->isThrowing());
    EXPECT_TRUE(thrower->ready());
}

TEST_F(ThrowerRoom, ADeathDuringTheThrowingAnimationEndsTheThrowAndTheBombStaysDropped) {
    PlaceHero({-4, 0, 0});
    auto* thrower = MakeThrower<Characters::BombEnemy>({3, 0, 0});
    Weapons::Bomb* bomb = BombOf(thrower);
    Frames(1);
    thrower->Attack(nullptr);
    GameSeconds(0.6f);
    ASSERT_EQ(thrower->CurrentAnimationState(), "Attack");
    thrower->SetDeathCause("test");
    thrower->Dead();
    ASSERT_TRUE(bomb->IsDrop);
    GameSeconds(3.0f);
    EXPECT_FALSE(bomb->isThrowing()) << "no throw after death";
    EXPECT_FALSE(bomb->exploded());
    EXPECT_FALSE(hero->AnyCollisionWarning());
}

TEST_F(ThrowerRoom, TheWatchLoopWaitsForTheStartThrowsEveryFourSecondsAndEndsWithTheHeroTillARevive) {
    PlaceHero({-4, 0, 0});
    auto* thrower = MakeThrower<Characters::BombEnemy>({3, 0, 0});
    // A screen that stops the bombs but not the thrower's sight.
    Box("Screen", {0, 1, 0}, {0.5f, 4, 3})->setLayer(world->content().layers().NameToLayer("Default"));
    engine::LogCapture log;
    GameSeconds(3.0f);
    EXPECT_EQ(log.count("!!!"), 0) << "nothing before the level starts";
    StartLevel();
    GameSeconds(1.0f + 0.1f);
    EXPECT_EQ(log.count("!!!"), 1) << "1 s after the start";
    GameSeconds(3.8f);
    EXPECT_EQ(log.count("!!!"), 1);
    GameSeconds(0.3f);
    EXPECT_EQ(log.count("!!!"), 2) << "4 s later";
    hero->SetDeathCause("test");
    hero->Dead();
    GameSeconds(8.0f);
    EXPECT_EQ(log.count("!!!"), 2) << "the loop ends at its first pass after the hero's death";
    EXPECT_FALSE(thrower->watching());
    EXPECT_FALSE(thrower->isDead);
    EXPECT_GE(log.count("Bomb attack"), 1);

    // A revived hero takes his place: the thrower watches again as at the level's start, once
    // however often it is told.
    PlaceHero({-4, 0, 0});
    thrower->OnHeroRevived();
    thrower->OnHeroRevived();
    EXPECT_TRUE(thrower->watching());
    GameSeconds(1.0f + 0.1f);
    EXPECT_EQ(log.count("!!!"), 3) << "1 s after the revive";
    GameSeconds(3.8f);
    EXPECT_EQ(log.count("!!!"), 3) << "one loop, not two";
    GameSeconds(0.3f);
    EXPECT_EQ(log.count("!!!"), 4);
    thrower->Dead();
    GameSeconds(4.5f);
    thrower->OnHeroRevived();
    EXPECT_FALSE(thrower->watching()) << "a dead thrower watches no more";
}

TEST_F(ThrowerRoom, TheBombToiletsDecorationIsDroppedAndPushedAwayAtDeath) {
    PlaceHero({-4, 0, 0});
    auto* toilet = MakeThrower<Characters::Toilet::BombToiletEnemy>({3, 0, 0});
    toilet->decorateBomb = MakeBomb(&toilet->object());
    toilet->decorateBomb->object().setLocalPosition({0.5f, 1.3f, 0});
    Frames(1);
    const Vector3 at = toilet->decorateBomb->object().position();
    toilet->SetDeathCause("test");
    toilet->Dead();
    EXPECT_TRUE(toilet->decorateBomb->IsDrop);
    EXPECT_TRUE(BombOf(toilet)->IsDrop);
    Frames(3);
    EXPECT_GT(toilet->decorateBomb->object().position().x, at.x + 0.01f) << "pushed away from the chest";
    EXPECT_EQ(toilet->BodyPartNames().size(), 3u);
}

TEST_F(ThrowerRoom, TheContentCheckRefusesMissingLinksAndALongAttackClip) {
    auto errorsOf = [](const engine::Component& c) {
        engine::Validation v;
        c.Validate(v);
        std::string all;
        for (auto& e : v.errors) all += e + "\n";
        return all;
    };
    auto* sound = MakeThrower<Characters::BombEnemy>({3, 0, 0});
    EXPECT_EQ(errorsOf(*sound), "");
    auto* slow = MakeThrower<Characters::BombEnemy>({6, 0, 0}, 3.0f);
    EXPECT_NE(errorsOf(*slow).find("\"Attack\" must be shorter than 3 s"), std::string::npos);
    slow->hand = nullptr;
    slow->enemyWeapon = nullptr;
    const std::string bare = errorsOf(*slow);
    EXPECT_NE(bare.find("hand"), std::string::npos);
    EXPECT_NE(bare.find("enemyWeapon"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(ThrowerRoom, TheLookAroundSkipsAPassThatBeginsWhileThrowingAndEndsWithTheThrower) {
    auto* thrower = MakeThrower<Characters::BombEnemy>({3, 0, 0});
    Frames(1);  // starts: the look-around begins within 2 s
    bool lookedAround = false;
    for (int i = 0; i < 60 * 8 && !lookedAround; ++i) {
        Frames(1);
        lookedAround = thrower->CurrentAnimationState() == "LookAround";
    }
    EXPECT_TRUE(lookedAround);
    bool rest = false;
    for (int i = 0; i < 60 * 3 && !rest; ++i) {
        Frames(1);
        rest = thrower->CurrentAnimationState() == "Idle";
    }
    EXPECT_TRUE(rest) << "back to rest when the clip is over";
    // Held in "Attack" (no hero, so nothing is thrown), the look-around passes it by.
    thrower->ChangeAnimationStateAcceptDuplicate("Attack", 0.25f);
    GameSeconds(8.0f);
    EXPECT_EQ(thrower->CurrentAnimationState(), "Attack");
    world->Destroy(&thrower->object());
    Frames(2);
    GameSeconds(5.0f);  // the loops end with the object: nothing touches it
}

// A look-around whose clip ends between the start of the throwing animation and the throw must
// not send the thrower back to rest: the bomb would leave from a hand at its side.
TEST_F(ThrowerRoom, ALookAroundEndingDuringAThrowLeavesTheThrowItsPose) {
    PlaceHero({-4, 0, 0});
    auto* thrower = MakeThrower<Characters::BombEnemy>({3, 0, 0});
    bool lookedAround = false;
    for (int i = 0; i < 60 * 8 && !lookedAround; ++i) {
        Frames(1);
        lookedAround = thrower->CurrentAnimationState() == "LookAround";
    }
    ASSERT_TRUE(lookedAround);
    // The look-around (2.4 s) ends 0.2 s after the throwing animation starts (0.5 s after the
    // attack), 0.25 s before the throw.
    GameSeconds(2.4f - 0.5f - 0.2f);
    thrower->Attack(nullptr);
    GameSeconds(0.5f + 0.3f);
    EXPECT_EQ(thrower->CurrentAnimationState(), "Attack");
    GameSeconds(0.25f);
    EXPECT_TRUE(BombOf(thrower)->isThrowing() || BombOf(thrower)->exploded());
}

}  // namespace
