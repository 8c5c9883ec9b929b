// The tutorial enemy of the shipped content dies at the hero's touch: once, with the knock-back
// away from the touch, the Hit label above it and the kill counted, and the body thrown on ahead
// of the hero who flies through the kill.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "characters/Enemy.h"
#include "characters/Hero.h"
#include "characters/TutorialEnemy.h"
#include "core/flow/CharacterManager.h"
#include "core/DynamicObjects.h"
#include "core/flow/LevelManager.h"
#include "core/VfxManager.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/world.h"
#include "weapons/FloatingText.h"
#include "support/decisions.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using engine::Vector3;

class EnemyRoom : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents(w.content().registry());
        w.content().setRoot(TETHER_CONTENT_DIR);
        w.AddSystem<engine::Physics>(w);
        chars = Place("Managers/CharacterManager")->GetComponent<Managers::CharacterManager>();
        Place("Managers/VfxManager");
        levels = w.CreateObject("LevelManager")->AddComponent<Managers::LevelManager>();
        engine::Object* copy = w.CreateObject("DynamicObjects");
        levels->currentDynamicObjects = copy->AddComponent<Managers::DynamicObjects>();
        engine::Object* ground = w.CreateObject("Ground");
        ground->setLayer(w.content().layers().NameToLayer("Wall"));
        ground->setPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->setSize({20, 1, 2});
        enemy = Place("Characters/TutorialEnemy", copy)->GetComponent<Characters::TutorialEnemy>();
        ASSERT_NE(enemy, nullptr);
        Frames(30);  // it starts and stands on the ground
        for (auto& e : w.content().takeErrors()) ADD_FAILURE() << e.text();
    }
    engine::Object* Place(const char* resource, engine::Object* parent = nullptr) {
        engine::Object* source = w.content().Load(resource);
        EXPECT_NE(source, nullptr) << resource;
        return source ? w.Instantiate(*source, parent) : nullptr;
    }
    // A kinematic box tagged "Player", as the hero's own collider is.
    engine::Object* Toucher(const char* name, Vector3 at) {
        engine::Object* o = w.CreateObject(name);
        o->setTag("Player");
        o->setPosition(at);
        o->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        o->AddComponent<engine::BoxCollider>()->setSize({0.4f, 1.2f, 0.4f});
        return o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) w.Frame(kFrame);
    }
    std::vector<Weapons::FloatingText*> Labels() const {
        return levels->currentDynamicObjects->object().GetComponentsInChildren<Weapons::FloatingText>();
    }

    engine::World w;
    Managers::CharacterManager* chars = nullptr;
    Managers::LevelManager* levels = nullptr;
    Characters::TutorialEnemy* enemy = nullptr;
};

}  // namespace

TEST_F(EnemyRoom, ATouchKillsOnceKnocksTheBodyAwayAndLabelsTheHit) {
    ASSERT_FALSE(enemy->isDead);
    EXPECT_FALSE(enemy->Rigidbody()->isKinematic()) << "a living enemy's body is physical";
    EXPECT_EQ(enemy->CurrentAnimationState(), "Idle");
    const Vector3 at = enemy->object().position();
    testsupport::JournalSince journal(w);
    // Two touches from the left in the same step.
    engine::Object* a = Toucher("HandA", at + Vector3{-0.5f, 0.6f, 0});
    engine::Object* b = Toucher("HandB", at + Vector3{-0.45f, 0.7f, 0});
    for (int i = 0; i < 20 && !enemy->isDead; ++i) {
        a->setPosition(a->position() + Vector3{0.05f, 0, 0});
        b->setPosition(b->position() + Vector3{0.05f, 0, 0});
        Frames(1);
    }
    ASSERT_TRUE(enemy->isDead);
    EXPECT_EQ(chars->deadEnemiesCount, 1);
    EXPECT_EQ(journal.DeathsOf(enemy->object().name()), 1) << "the kill counts once";
    EXPECT_TRUE(enemy->RagDollEnable());
    EXPECT_TRUE(enemy->Rigidbody()->isKinematic());
    EXPECT_FALSE(enemy->Collider()->enabled()) << "a death switches the enemy's own collider off";

    auto labels = Labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->type, FloatingTextType::Hit);
    EXPECT_NEAR((labels[0]->object().position() - (at + Vector3{0, 1, -2})).magnitude(), 0, 0.05f)
        << "above the enemy, not at the touch";

    Frames(3);
    float pushed = 0;
    for (auto& body : enemy->RagDollRigidbodies())
        if (body) pushed += body->velocity().x;
    EXPECT_GT(pushed, 0.0f) << "the ragdoll flies away from a touch on its left";

    // A later touch of the dead enemy, and Dead itself, change nothing.
    enemy->Dead();
    Frames(5);
    EXPECT_EQ(chars->deadEnemiesCount, 1);
    EXPECT_EQ(Labels().size(), 1u);
}

// The hero flies on at his speed after the kill and the death's slow motion shortens the step
// the touch's push acts over: the body must still fly ahead of him, never stay where he passes
// through it. From the left along the ground, and from the right coming down.
namespace {
struct HitWay {
    const char* name;
    Vector3 start;  // the hero's feet, from the enemy's
    Vector3 direction;
};
void PrintTo(const HitWay& c, std::ostream* os) { *os << c.name; }
class HerosHit : public EnemyRoom, public ::testing::WithParamInterface<HitWay> {};
}  // namespace

TEST_P(HerosHit, ThrowsTheBodyAheadOfHim) {
    Place("Managers/TimeManager");
    const Vector3 at = enemy->object().position();
    engine::Object* heroObject = Place("Characters/Hero", &levels->currentDynamicObjects->object());
    auto* hero = heroObject->GetComponent<Characters::Hero>();
    ASSERT_NE(hero, nullptr);
    levels->currentHero = hero;
    const HitWay& way = GetParam();
    heroObject->setPosition(at + way.start);
    const Vector3 step = way.direction.normalized() * hero->speed;
    auto bodyCentre = [&] {
        Vector3 sum;
        float mass = 0;
        for (auto& b : enemy->RagDollRigidbodies())
            if (b) {
                sum = sum + b->worldCenterOfMass() * b->mass();
                mass += b->mass();
            }
        return sum * (1.0f / mass);
    };
    for (int i = 0; i < 120 && !enemy->isDead; ++i) {
        heroObject->setPosition(heroObject->position() + step * w.time().deltaTime);
        Frames(1);
    }
    ASSERT_TRUE(enemy->isDead);
    EXPECT_LT(w.time().timeScale, 1.0f) << "the kill slows time";
    const float startAhead = Vector3::Dot(bodyCentre() - heroObject->position(), step.normalized());
    for (int i = 0; i < 50; ++i) {
        heroObject->setPosition(heroObject->position() + step * w.time().deltaTime);
        Frames(1);
    }
    const float ahead = Vector3::Dot(bodyCentre() - heroObject->position(), step.normalized());
    EXPECT_GT(ahead, startAhead + 0.05f) << "the body pulls away from him along his way";
}

INSTANTIATE_TEST_SUITE_P(Ways, HerosHit,
                         ::testing::Values(HitWay{"AlongTheGroundFromTheLeft", {-1.5f, 0, 0}, {1, 0, 0}},
                                           HitWay{"DownFromTheRight", {1.2f, 1.2f, 0}, {-1, -0.6f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyRoom, ATouchByAnythingButThePlayerDoesNothing) {
    engine::Object* box = w.CreateObject("Crate");
    box->setPosition(enemy->object().position() + Vector3{-0.5f, 0.6f, 0});
    box->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    box->AddComponent<engine::BoxCollider>()->setSize({0.4f, 1.2f, 0.4f});
    for (int i = 0; i < 20; ++i) {
        box->setPosition(box->position() + Vector3{0.05f, 0, 0});
        Frames(1);
    }
    EXPECT_FALSE(enemy->isDead);
    EXPECT_EQ(chars->deadEnemiesCount, 0);
}

namespace {

struct TouchCase {
    const char* name;
    bool kinematicEnemy;
    Vector3 heroOffset;           // from the enemy, where the hero is placed
    bool colliderSwitchedOnLate;  // his collider off until both have stood still for 4 s
    Vector3 heroStep;             // per frame, while the enemy lives
    Vector3 enemyVelocity;        // given each frame, while it lives
};

void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class EnemyTouch : public EnemyRoom, public ::testing::WithParamInterface<TouchCase> {};

}  // namespace

// Every way the hero's body can come to touch a living enemy kills it, once: running into it,
// landing inside it, his collider switched on where he already overlaps it (after both have
// stood still long enough for bodies to settle), a still kinematic enemy (as the flying kinds
// are) touched by a still hero, and the enemy pushed into a hero who stands still.
TEST_P(EnemyTouch, EveryTouchOfTheHerosBodyKillsOnce) {
    const TouchCase& c = GetParam();
    if (c.kinematicEnemy) enemy->Rigidbody()->setIsKinematic(true);
    const Vector3 at = enemy->object().position();
    engine::Object* hero = Place("Characters/Hero", &levels->currentDynamicObjects->object());
    hero->setPosition(at + c.heroOffset);
    auto* capsule = hero->GetComponent<engine::Collider>();
    ASSERT_NE(capsule, nullptr);
    if (c.colliderSwitchedOnLate) {
        Frames(1);
        capsule->setEnabled(false);
        Frames(240);
        ASSERT_FALSE(enemy->isDead);
        capsule->setEnabled(true);
    }
    for (int i = 0; i < 60 && !enemy->isDead; ++i) {
        hero->setPosition(hero->position() + c.heroStep);
        if (!(c.enemyVelocity == Vector3{})) enemy->Rigidbody()->setVelocity(c.enemyVelocity);
        Frames(1);
    }
    EXPECT_TRUE(enemy->isDead);
    Frames(10);
    EXPECT_EQ(chars->deadEnemiesCount, 1);
    EXPECT_EQ(Labels().size(), 1u) << "one Hit label";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EnemyTouch,
    ::testing::Values(TouchCase{"RunsIntoIt", false, {-1.5f, 0, 0}, false, {0.05f, 0, 0}, {}},
                      TouchCase{"LandsInsideIt", false, {0.05f, 0, 0}, false, {}, {}},
                      TouchCase{"SwitchedOnWhereHeOverlapsIt", false, {0.2f, 0, 0}, true, {}, {}},
                      TouchCase{"StillKinematicEnemyStillHero", true, {0.3f, 0, 0}, true, {}, {}},
                      TouchCase{"EnemyPushedIntoAStillHero", false, {1.0f, 0, 0}, false, {}, {2, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });
