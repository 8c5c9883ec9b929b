// The breakable box and the wooden bridge: the hero's kick, the shatter at the kicked box's next
// contact (an enemy dies, the brute and the hero do not), the break by a bomb or a shock wave that
// kills nobody, the bridge that only the hero breaks, and the pieces that shrink away on game time
// and stay in the level.
#include <gtest/gtest.h>

#include "BlocksFixture.h"
#include "blocks/BreakableBox.h"
#include "blocks/Wood.h"
#include "blocks/WoodenBridge.h"

using namespace blockstest;

namespace {

class BreakRoom : public BlockRoom {
protected:
    Blocks::BreakableBox* FloatingBox(Vector3 at) {
        engine::Object* o = Place("Blocks/BreakableBox", at);
        o->GetComponent<engine::Rigidbody>()->setUseGravity(false);
        return o->GetComponent<Blocks::BreakableBox>();
    }
    // The hero, with his last move direction set to +x (a shot at nothing moves him nowhere).
    Characters::Hero* HeroHeadingRight(Vector3 feet) {
        Characters::Hero* hero = MakeHero(feet);
        Frames(1);
        hero->Shoot(feet, feet + Vector3{1, 0, 0});
        EXPECT_TRUE(Near(hero->GetMoveDirection(), {1, 0, 0}));
        return hero;
    }
    void ExpectBroken(Blocks::BreakableBox* box) {
        EXPECT_TRUE(box->GetComponent<engine::Rigidbody>()->isKinematic()) << "the shell stops";
        EXPECT_TRUE(box->GetComponent<engine::Collider>()->isTrigger()) << "and no longer collides";
        ASSERT_EQ(box->childRigidBodies().size(), 4u);
        for (auto& b : box->childRigidBodies()) EXPECT_FALSE(b->isKinematic());
        for (auto& c : box->childColliders()) EXPECT_FALSE(c->isTrigger());
    }
    void ExpectWhole(Blocks::BreakableBox* box) {
        for (auto& b : box->childRigidBodies()) EXPECT_TRUE(b->isKinematic());
        for (auto& c : box->childColliders()) EXPECT_TRUE(c->isTrigger());
    }
};

}  // namespace

TEST_F(BreakRoom, AKickedBoxShattersAtItsNextContactAndKillsOnlyAnEnemyThatIsNotTheBrute) {
    enum Target { BatonEnemy, Brute, AWall, TheHero };
    struct Case {
        const char* name;
        Target target;
        bool dies;
    };
    const Case cases[] = {
        {"an enemy", BatonEnemy, true},
        {"the brute", Brute, false},
        {"a wall", AWall, false},
        {"the hero again", TheHero, false},
    };
    float z = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Characters::Hero* hero = HeroHeadingRight({-1.5f, 0, z});
        Blocks::BreakableBox* box = FloatingBox({0, 0.6f, z});
        Characters::Character* victim = nullptr;
        if (c.target == BatonEnemy || c.target == Brute)
            victim = MakeEnemy("Target", {3, 0, z}, c.target == Brute ? EnemyType::Brute : EnemyType::Baton);
        if (c.target == AWall) Wall("Wall", {3.5f, 1, z}, {1, 4, 2});
        Frames(2);
        ExpectWhole(box);

        // The hero steps against the box, standing still afterwards: it is kicked along +x.
        for (int i = 0; i < 30 && !box->isKicked(); ++i) Walk(&hero->object(), {0.05f, 0, 0}, 1);
        ASSERT_TRUE(box->isKicked());
        EXPECT_FALSE(box->isBreak());
        Frames(2);
        EXPECT_GT(box->GetComponent<engine::Rigidbody>()->velocity().x, 1.0f) << "impulse 10 along the move";

        if (c.target == TheHero) {
            // Meet the hero again: he runs ahead of the box and it flies into him.
            hero->object().setPosition(box->object().position() + Vector3{1.5f, -0.6f, 0});
        }
        for (int i = 0; i < 240 && !box->isBreak(); ++i) Frames(1);
        ASSERT_TRUE(box->isBreak());
        ExpectBroken(box);
        if (victim) {
            EXPECT_EQ(victim->isDead, c.dies);
        }
        EXPECT_FALSE(hero->isDead);
        z += 6;
    }
}

TEST_F(BreakRoom, ABoxBrokenByABombOrAShockWaveKillsNobodyAndItsPiecesShrinkAwayOnGameTime) {
    for (float timeScale : {1.0f, 0.1f}) {
        SCOPED_TRACE(timeScale);
        w.time().timeScale = timeScale;
        Blocks::BreakableBox* box = FloatingBox({0, 0.6f, 0});
        Characters::Enemy* enemy = MakeEnemy("Leaning", {0.75f, 0, 0});  // touching the box
        Frames(3);
        box->Break();  // what a bomb's blast and a shock wave do
        EXPECT_FALSE(box->isBreak()) << "only the box's own contact marks it broken";
        ExpectBroken(box);
        Seconds(0.5f);
        EXPECT_FALSE(enemy->isDead);

        // Whole for 5 s of game time, then shrunk to nothing 0.5 s later, and still there.
        Seconds(4.4f);
        for (auto& c : box->childColliders()) EXPECT_NEAR(c->object().localScale().x, 1.0f * 0.5f, 1e-4f);
        Seconds(0.7f);
        ASSERT_EQ(box->childColliders().size(), 4u);
        for (auto& c : box->childColliders()) {
            ASSERT_TRUE(c) << "the pieces stay in the level";
            EXPECT_NEAR(c->object().localScale().magnitude(), 0.0f, 1e-4f);
        }
        w.Destroy(&box->object());
        w.Destroy(&enemy->object());
        Frames(1);
        w.time().timeScale = 1;
    }
}

TEST_F(BreakRoom, APieceRemovedDuringTheWaitIsSkippedAndASecondBreakPushesAgain) {
    Blocks::BreakableBox* box = FloatingBox({0, 0.6f, 0});
    Frames(2);
    box->Break();
    engine::Object* gone = &box->childColliders()[0]->object();
    w.Destroy(gone);
    Frames(2);
    box->Break();  // pieces pushed anew, another shrink each
    Seconds(6.0f);
    for (size_t i = 1; i < box->childColliders().size(); ++i)
        EXPECT_NEAR(box->childColliders()[i]->object().localScale().magnitude(), 0.0f, 1e-4f);
}

TEST_F(BreakRoom, OnlyTheHerosFirstTouchBreaksTheBridgeFromWhereHeTouches) {
    engine::LogCapture log;
    engine::Object* root = Place("Blocks/WoodenBridge", {0, 2, 0});
    auto* bridge = root->GetComponent<Blocks::WoodenBridge>();
    EXPECT_TRUE(ValidationErrors(*root).empty());
    Frames(2);
    ASSERT_EQ(bridge->childRigidBodies().size(), 8u);
    ASSERT_EQ(bridge->childColliders().size(), 8u);

    // An enemy walks along the bridge: nothing.
    Characters::Enemy* enemy = MakeEnemy("Walker", {-3, 2.1f, 0});
    Walk(&enemy->object(), {0.1f, 0, 0}, 60);
    EXPECT_FALSE(bridge->isBreak());
    for (auto& b : bridge->childRigidBodies()) EXPECT_TRUE(b->isKinematic());
    w.Destroy(&enemy->object());

    // The hero lands on it left of the middle.
    Characters::Hero* hero = MakeHero({-0.75f, 3.5f, 0});
    Frames(1);
    for (int i = 0; i < 12 && !bridge->isBreak(); ++i) Walk(&hero->object(), {0, -0.1f, 0}, 1);
    ASSERT_TRUE(bridge->isBreak());
    // Out of the way at once, so that only the burst moves the planks.
    const Vector3 touchedAt = hero->object().position();
    hero->object().setPosition(touchedAt + Vector3{0, 5, 0});
    EXPECT_EQ(Played("Audio/WoodenBridgeBreak"), 1);
    const float sourceVolume = Manager::SoundManager::Instance(w)->sfxAudioSource->volume;
    for (auto& e : engine::Audio::Of(w).log())
        if (e.clip == "Audio/WoodenBridgeBreak") {
            EXPECT_NEAR(e.volume, 0.8f * sourceVolume, 1e-4f);
        }
    for (auto& c : bridge->childColliders()) EXPECT_FALSE(c->isTrigger());
    Frames(2);
    // Pushed outward from the touch: planks left of it go left, those right of it go right.
    for (auto& b : bridge->childRigidBodies()) {
        EXPECT_FALSE(b->isKinematic());
        const float x = b->object().position().x;
        if (x < -1.5f) {
            EXPECT_LT(b->velocity().x, 0.0f) << b->object().name();
        }
        if (x > 0.0f) {
            EXPECT_GT(b->velocity().x, 0.0f) << b->object().name();
        }
    }
    // Later touches do nothing.
    hero->object().setPosition(touchedAt);
    Frames(2);
    hero->object().setPosition(touchedAt + Vector3{0, 5, 0});
    Frames(2);
    hero->object().setPosition(touchedAt);
    Frames(2);
    EXPECT_EQ(Played("Audio/WoodenBridgeBreak"), 1);
    Seconds(5.6f);
    for (auto& c : bridge->childColliders()) EXPECT_NEAR(c->object().localScale().magnitude(), 0.0f, 1e-4f);
    for (auto& l : log.lines()) printf("LOG %s\n", l.text.c_str());
    for (const engine::LogLine& l : log.lines())
        EXPECT_EQ(l.text.find("zero scale"), std::string::npos) << "planks shrinking away as designed are no fault";
}

TEST_F(BreakRoom, WoodDrawsABlackOutlineOfWidthTwoOnVisibleParts) {
    engine::Object* o = w.CreateObject("Plank");
    auto* outline = o->AddComponent<engine::Outline>();
    outline->setEnabled(false);
    outline->outlineMode = engine::OutlineMode::OutlineAll;
    outline->outlineColor = engine::Color{1, 1, 1, 1};
    outline->outlineWidth = 0.5f;
    o->AddComponent<Blocks::Wood>();
    Frames(1);
    EXPECT_TRUE(outline->enabled());
    EXPECT_EQ(outline->outlineMode, engine::OutlineMode::OutlineVisible);
    EXPECT_EQ(outline->outlineColor, engine::Color::black());
    EXPECT_EQ(outline->outlineWidth, 2.0f);
    // Without an outline it is reported and harmless.
    engine::Object* bare = w.CreateObject("Bare");
    auto* wood = bare->AddComponent<Blocks::Wood>();
    engine::Validation v;
    wood->Validate(v);
    EXPECT_EQ(v.errors.size(), 1u);
    Frames(1);
}
