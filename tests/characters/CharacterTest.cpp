// The character base: state changes and their waits, death once, and the draw of the bones to
// tear off (which must always end).
#include <set>

#include "HeroFixture.h"
#include "characters/Enemy.h"
#include "support/StandingEnemy.h"

using namespace herotest;
using Characters::Character;

TEST(CharacterBase, TheBoneDrawAlwaysEnds) {
    engine::Random rng(7);
    const std::vector<std::string> five = {"a", "b", "c", "d", "e"};
    struct Case {
        const char* name;
        int slot;
        std::vector<std::string> data;
        size_t size;
    };
    const Case cases[] = {
        {"three of five", 3, five, 3},
        {"more than the list: every name", 9, five, 5},
        {"a slot below 1 draws none", 0, five, 0},
        {"duplicates cannot fill the slot", 3, {"a", "a", "b", "b"}, 2},
        {"empty list", 2, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto got = Character::GetSubArrayBySlot(c.slot, c.data, rng);
        EXPECT_EQ(got.size(), c.size);
        EXPECT_EQ(std::set<std::string>(got.begin(), got.end()).size(), got.size()) << "distinct names";
    }
    // Every set of three of the five can come up.
    std::set<std::set<std::string>> seen;
    for (int i = 0; i < 2000; ++i) {
        auto got = Character::GetSubArrayBySlot(3, five, rng);
        seen.insert(std::set<std::string>(got.begin(), got.end()));
    }
    EXPECT_EQ(seen.size(), 10u);
}

class CharacterRoom : public HeroRoom {};

TEST_F(CharacterRoom, StateChangesWaitsAndDeath) {
    Ground();
    MakeHero({0, 0, 0});
    hero->ChangeAnimationState("Ground Jump To Ground", 0.25f);
    EXPECT_EQ(hero->CurrentAnimationState(), "Ground Jump To Ground");
    hero->Animator()->Evaluate(0.3f);
    const float t = hero->Animator()->currentNormalizedTime();
    hero->ChangeAnimationState("Ground Jump To Ground", 0.25f);
    EXPECT_FLOAT_EQ(hero->Animator()->currentNormalizedTime(), t) << "the same state is not restarted";
    hero->ChangeAnimationStateAcceptDuplicate("Ground Jump To Ground", 0.25f);
    EXPECT_FLOAT_EQ(hero->Animator()->currentNormalizedTime(), 0.0f) << "the duplicate form restarts it";

    // The base wait lasts the clip, in game time: ten times longer under slow motion.
    engine::Object* o = world->CreateObject("Dummy");
    auto* enemy = o->AddComponent<testsupport::StandingEnemy>();
    auto* anim = o->AddComponent<engine::Animator>();
    std::vector<std::string> errors;
    anim->SetController(engine::AnimatorController::Parse(HeroController(), "test", errors));
    enemy->Awake();  // take the animator added after the enemy
    time->EnableSlowMotion();
    engine::Task wait = enemy->Character::ChangeAndWaitAnimationState("Ground Landing", 0.25f);
    int frames = 0;
    while (!wait.done() && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 0.3f / Managers::TimeManager::SlowFactor, 2 * kFrame);
    time->DisableSlowMotion();

    hero->Dead();
    EXPECT_TRUE(hero->isDead);
    hero->ChangeAnimationState("Ground Idle", 0.25f);
    EXPECT_EQ(hero->CurrentAnimationState(), "Ground Jump To Ground") << "the dead change no state";
    hero->Dead();  // a second death report changes nothing and crashes nothing
    EXPECT_TRUE(hero->isDead);
}

TEST_F(CharacterRoom, TheHeroBuildsItsStateNamesFromPlaces) {
    Ground();
    Box("WallRight", {5, 5, 0}, {1, 10, 2});
    MakeHero({0, 0, 0});
    EXPECT_EQ(hero->CurrentAnimationState(), "Ground Idle") << "the start shows the designer's place";
    EXPECT_EQ(hero->GetAnimationState(AnimationType::Shoot), "Ground Shoot");
    ShootAt({4.5f, 2, 0});
    EXPECT_EQ(hero->GetAnimationState(AnimationType::Jump), "Ground Jump To Wall");
    EXPECT_EQ(hero->GetAnimationState(AnimationType::Landing), "Wall Landing");
    EXPECT_EQ(hero->GetAnimationState(AnimationType::Walk), "");
    // Flip faces the -90 side for a landing point to the left or straight below.
    hero->Flip(true);
    EXPECT_NEAR(hero->object().eulerAngles().y, 270.0f, 1e-3f);
    hero->Flip(false);
    EXPECT_NEAR(hero->object().eulerAngles().y, 90.0f, 1e-3f);
}
