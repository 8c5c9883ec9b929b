// The level manager: number mapping, the frame-by-frame load, the working copy, retry, revive,
// the preload and the swap.
#include <gtest/gtest.h>

#include <set>

#include "FlowFixture.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/ui.h"

using flowtest::FlowTest;

namespace {

// Child objects of the level manager's object that carry a Level and are not going.
int LiveLevels(const Managers::LevelManager& lm) {
    // Inactive children count too, so a waiting preload adds one. A child already queued for
    // destruction is skipped, since it can still hang under the manager for a while; without that
    // check a replaced level would be counted beside its successor.
    int n = 0;
    for (size_t i = 0; i < lm.object().childCount(); ++i) {
        auto* c = lm.object().child(i);
        if (c->GetComponent<Managers::Level>() && !c->destroyQueued()) ++n;
    }
    return n;
}

}  // namespace

// The manager sits on a bare object with no scene around it, so a test that needs labels or a
// fixed random source has to hand them over itself.
class LevelManagerTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        levels = world->CreateObject("LevelManager")->AddComponent<Managers::LevelManager>();
    }
    void Load(int level) {
        // SetUp only starts the load, so frames are run until levelLoaded turns true. A failed
        // assertion here returns from this helper, not from the test that called it.
        levels->SetUp(level);
        ASSERT_TRUE(RunUntil([&] { return levels->levelLoaded; }, 10));
    }
};

TEST_F(LevelManagerTest, NumbersAboveThirtyDrawATemplateFromTwoToTwentyNine) {
    // 30 is the last number that maps to itself; 31 is the first that draws.
    for (int n = 1; n <= 30; ++n) EXPECT_EQ(levels->GetLevelId(n), n);
    engine::Random seeded(1234);
    // The generator is captured by reference, so the later Seed call rewinds the very stream the
    // manager draws from.
    levels->levelRandom = [&](int lo, int hi) { return seeded.Range(lo, hi); };
    std::vector<int> first;
    std::set<int> seen;
    // 600 draws over 28 templates give each about 21 hits, so a template that can be drawn is
    // practically sure to turn up. The fixed seed makes the outcome repeatable.
    for (int n = 31; n < 31 + 600; ++n) {
        int t = levels->GetLevelId(n);
        EXPECT_GE(t, 2);
        EXPECT_LE(t, 29);
        first.push_back(t);
        seen.insert(t);
    }
    EXPECT_EQ(seen.size(), 28u) << "every template from 2 to 29 can be drawn";
    seeded.Seed(1234);
    std::vector<int> again;
    for (int n = 31; n < 31 + 600; ++n) again.push_back(levels->GetLevelId(n));
    EXPECT_EQ(first, again) << "the same seed draws the same templates";

    levels->levelRandom = nullptr;  // the clock-seeded default
    // These draws differ from run to run, so only their range can be checked.
    for (int i = 0; i < 200; ++i) {
        int t = levels->GetLevelId(31 + i);
        EXPECT_GE(t, 2);
        EXPECT_LE(t, 29);
    }
}

TEST_F(LevelManagerTest, ALevelLoadsOneStepPerFrame) {
    levels->SetUp(1);
    EXPECT_FALSE(levels->levelLoaded);
    EXPECT_EQ(LiveLevels(*levels), 0) << "the first step only waits for the next frame";
    // One frame brings the level, its working copy, the hero and the enemy list; the next raises
    // levelLoaded. Code that waits for levelLoaded therefore finds them filled in.
    Frames(1);
    ASSERT_EQ(LiveLevels(*levels), 1);
    EXPECT_FALSE(levels->levelLoaded) << "set up, but levelLoaded comes a frame later";
    ASSERT_TRUE(levels->currentLevel);
    EXPECT_EQ(levels->currentLevel->id, 1);
    EXPECT_EQ(levels->currentEnemies.size(), 2u);
    ASSERT_TRUE(levels->currentHero);
    Frames(1);
    EXPECT_TRUE(levels->levelLoaded);

    // The template is kept inactive beside its working copy, which lies exactly where it lies.
    Managers::Level* level = levels->currentLevel.get();
    ASSERT_TRUE(level->dynamicObjects);
    engine::Object& tmpl = level->dynamicObjects->object();
    engine::Object& copy = levels->currentDynamicObjects->object();
    EXPECT_FALSE(tmpl.activeSelf());
    EXPECT_TRUE(copy.activeInHierarchy());
    // With the same parent, equal local positions mean the same place in the level.
    EXPECT_EQ(copy.parent(), &level->object());
    EXPECT_EQ(copy.localPosition(), tmpl.localPosition());
    // The hero and the enemies have to come from the copy: references into the template would
    // point at inactive objects that take no part in play.
    EXPECT_TRUE(levels->currentHero->object().IsChildOf(&copy));
    for (auto& e : levels->currentEnemies) EXPECT_TRUE(e->object().IsChildOf(&copy));
}

TEST_F(LevelManagerTest, SettingUpAnotherLevelReplacesTheOldOneAndSkipsInactiveEnemies) {
    Load(1);
    // A Ref reads as false once its object is destroyed, so the old level can be asked about
    // without following a dead pointer.
    engine::Ref<Managers::Level> old = levels->currentLevel;
    Load(3);
    EXPECT_FALSE(old) << "the old level object is gone";
    EXPECT_EQ(LiveLevels(*levels), 1);
    EXPECT_EQ(levels->currentEnemies.size(), 2u) << "the enemy left inactive in the template is not collected";
    for (auto& e : levels->currentEnemies) EXPECT_TRUE(e->object().activeInHierarchy());
}

TEST_F(LevelManagerTest, AMissingTemplateIsLoggedAndLeavesTheLevelUnloaded) {
    engine::LogCapture log;
    levels->SetUp(0);
    Frames(5);
    EXPECT_TRUE(log.contains("LevelManager.SetUp: Load level fail"));
    EXPECT_FALSE(levels->levelLoaded);
    EXPECT_EQ(LiveLevels(*levels), 0);

    // The preload takes its number from the game data, not from an argument, so the bad number is
    // planted there.
    GlobalVariable::Of(*world).GameData.CurrentLevelId = 0;
    levels->StartRoutine(levels->LoadTemporaryLevel());
    Frames(5);
    EXPECT_TRUE(log.contains("LevelManager.LoadTemporaryLevel: Load level fail"));
    EXPECT_FALSE(levels->temporaryLevelReady());
}

TEST_F(LevelManagerTest, LabelsShowTheRealNumberAboveThirty) {
    engine::Object* label = world->CreateObject("Label");
    auto* text = label->AddComponent<engine::Text>();
    levels->levelTexts.emplace_back(text);
    int draws = 0;
    // A fixed draw of 3 makes the expected result exact: number 31 loads the object named Level3
    // while the label still reads 31. The counter tells a new draw from a replay.
    levels->levelRandom = [&](int, int) {
        ++draws;
        return 3;
    };
    GlobalVariable::Of(*world).GameData.CurrentLevelId = 31;
    Load(31);
    EXPECT_EQ(text->text(), "关卡 31");
    EXPECT_EQ(levels->currentLevel->object().name(), "Level3");
    EXPECT_EQ(draws, 1);
    levels->Retry();
    EXPECT_EQ(draws, 1) << "a retry replays the loaded template without drawing";
}

TEST_F(LevelManagerTest, RetryBringsBackEveryEnemyAndDropsWhatTheAttemptMade) {
    Load(2);
    auto enemies = Enemies();
    // An assertion rather than an expectation, because the steps below index the list directly.
    ASSERT_EQ(enemies.size(), 3u);
    std::vector<engine::Vector3> starts;
    for (auto* e : enemies) starts.push_back(e->object().position());
    // Both references are taken before the retry, to tell what is replaced (the working copy) from
    // what is kept (the level).
    engine::Ref<Managers::DynamicObjects> oldCopy = levels->currentDynamicObjects;
    engine::Ref<Managers::Level> level = levels->currentLevel;
    // The attempt: a kill, a push, a thrown prop under the working copy.
    enemies[0]->isDead = true;
    enemies[1]->object().setPosition({4, 9, 0});
    // Being a child of the working copy is what ties the prop to the attempt: it is destroyed
    // along with its parent.
    engine::Ref<engine::Object> bomb(world->CreateObject("ThrownBomb", &oldCopy->object()));

    levels->Retry();
    // The old copy goes within this frame. The pointers in enemies lead into it, so from here on
    // only currentEnemies may be used.
    Frames(1);
    EXPECT_FALSE(oldCopy);
    EXPECT_FALSE(bomb) << "what was made during the attempt goes with the old copy";
    EXPECT_EQ(levels->currentLevel, level) << "the level itself stays";
    EXPECT_TRUE(levels->levelLoaded);
    ASSERT_EQ(levels->currentEnemies.size(), 3u);
    // Index i pairs an enemy with its own start only because both copies are collected in the same
    // order. Enemy 1 would fail here if its push to (4, 9, 0) had reached the template.
    for (size_t i = 0; i < 3; ++i) {
        auto* e = levels->currentEnemies[i].get();
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->isDead);
        EXPECT_TRUE(e->object().activeInHierarchy());
        EXPECT_LT((e->object().position() - starts[i]).magnitude(), 1e-5f);
    }
    ASSERT_TRUE(levels->currentHero);
    EXPECT_TRUE(levels->currentHero->object().IsChildOf(&levels->currentDynamicObjects->object()));
    EXPECT_FALSE(level->dynamicObjects->object().activeSelf()) << "the template stays inactive";
}

TEST_F(LevelManagerTest, ReviveRecreatesTheHeroAtItsStartAndKeepsTheDeadEnemies) {
    Load(1);
    auto enemies = Enemies();
    const engine::Vector3 start = Hero()->object().position();
    engine::Ref<Characters::Hero> dead(Hero());
    // Moved well away from the start, so a hero revived where he died would fail the position
    // check.
    Hero()->object().setPosition({2, 12, 0});
    Hero()->isDead = true;
    enemies[0]->isDead = true;

    // The returned task is kept so that its end can be checked; two frames are enough for it to
    // finish.
    auto task = levels->Revive();
    Frames(2);
    EXPECT_TRUE(task.done());
    EXPECT_FALSE(dead) << "the dead hero's object is gone";
    ASSERT_TRUE(levels->currentHero);
    EXPECT_FALSE(Hero()->isDead);
    EXPECT_TRUE(Hero()->object().activeInHierarchy());
    EXPECT_LT((Hero()->object().position() - start).magnitude(), 1e-5f);
    ASSERT_EQ(levels->currentEnemies.size(), 2u);
    // Comparing addresses shows that the enemy was left in place, not copied again as a retry
    // does.
    EXPECT_EQ(levels->currentEnemies[0].get(), enemies[0]) << "the enemies are the same objects";
    EXPECT_TRUE(enemies[0]->isDead) << "and the dead stay dead";
}

TEST_F(LevelManagerTest, TheSwapUsesThePreloadOnceAndNeverDestroysTheLevelItBrought) {
    Load(1);
    // Number 2 is preloaded while level 1 is still being played, so the ids tell the two apart.
    GlobalVariable::Of(*world).GameData.CurrentLevelId = 2;
    levels->StartRoutine(levels->LoadTemporaryLevel());
    ASSERT_TRUE(RunUntil([&] { return levels->temporaryLevelReady(); }, 5));
    Managers::Level* next = levels->temporaryLevel();
    EXPECT_FALSE(next->object().activeSelf()) << "kept inactive until the swap";
    EXPECT_EQ(levels->currentLevel->id, 1) << "the preload does not touch the current level";

    engine::Ref<Managers::Level> old = levels->currentLevel;
    // The swap takes effect within the call: the checks below run before another frame, and
    // levelLoaded is already true.
    levels->ConvertTemporaryLevelToCurrentLevel();
    EXPECT_EQ(levels->currentLevel.get(), next);
    EXPECT_TRUE(next->object().activeInHierarchy());
    // Level 1 has two enemies and level 2 has three, so this count shows that the list was
    // collected anew.
    EXPECT_EQ(levels->currentEnemies.size(), 3u);
    EXPECT_TRUE(levels->levelLoaded);

    engine::LogCapture log;
    levels->ConvertTemporaryLevelToCurrentLevel();  // a second swap: nothing to swap
    Frames(1);
    EXPECT_FALSE(old);
    engine::Ref<Managers::Level> nextRef(next);
    ASSERT_TRUE(nextRef) << "the swapped-in level survives a second swap";
    EXPECT_EQ(levels->currentLevel, nextRef);
    // Neither the old level nor a leftover preload remains under the manager.
    EXPECT_EQ(LiveLevels(*levels), 1);
    EXPECT_EQ(levels->currentEnemies.size(), 3u);
}

// Loads that overlap never leave a second level behind: a new set-up ends the running load, a
// new preload replaces one that was never swapped in.
TEST_F(LevelManagerTest, OverlappingLoadsLeaveOneLevelOfEachKind) {
    levels->SetUp(1);
    // Called with no frame in between, while the first load is still waiting for its first step.
    levels->SetUp(2);
    // A single load needs two frames, so a first load that had not been ended would have shown its
    // level by now.
    Frames(3);
    EXPECT_EQ(LiveLevels(*levels), 1);
    EXPECT_EQ(levels->currentLevel->object().name(), "Level2");
    EXPECT_TRUE(levels->levelLoaded);

    GlobalVariable::Of(*world).GameData.CurrentLevelId = 3;
    levels->StartRoutine(levels->LoadTemporaryLevel());
    Frames(3);
    engine::Ref<Managers::Level> firstPreload(levels->temporaryLevel());
    levels->StartRoutine(levels->LoadTemporaryLevel());
    Frames(3);
    EXPECT_FALSE(firstPreload) << "the unswapped preload went";
    EXPECT_TRUE(levels->temporaryLevelReady());
    // The preload is inactive but still counts as a live level, hence two.
    EXPECT_EQ(LiveLevels(*levels), 2) << "the current level and one preload";
}
