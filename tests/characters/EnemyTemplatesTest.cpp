// The shipped templates of the fighting enemies: each carries its kind, its attack zone linked
// back to it and its labels; a level's override reaches the fields the template set; the props
// that drop at death are the ones the designers linked.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Registration.h"
#include "characters/BatonEnemy.h"
#include "characters/EnemyAttackZone.h"
#include "characters/ShieldEnemy.h"
#include "characters/toilet/ArmToiletEnemy.h"
#include "characters/toilet/ShieldToiletEnemy.h"
#include "core/DynamicObjects.h"
#include "core/flow/LevelManager.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/world.h"
#include "weapons/Baton.h"
#include "weapons/EnemyWeapon.h"
#include "weapons/FloatingText.h"
#include "weapons/Shield.h"
#include "weapons/toilet/Gear.h"

namespace {

// One simulated step, so frame counts below convert to game time at 60 to the second: 30 frames
// are 0.5 s, 150 are 2.5 s.
constexpr float kFrame = 1.0f / 60.0f;

// GoogleTest builds a new fixture for each test, so each starts with its own world, content
// registry and empty working copy. What one test kills or drops cannot reach the next.
class EnemyTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry and the content root must be in place before the first load, since Place
        // and BuildFile build their objects through this same content.
        RegisterAllComponents(w.content().registry());
        w.content().setRoot(TETHER_CONTENT_DIR);
        w.AddSystem<engine::Physics>(w);
        levels = w.CreateObject("LevelManager")->AddComponent<Managers::LevelManager>();
        copy = w.CreateObject("DynamicObjects");
        levels->currentDynamicObjects = copy->AddComponent<Managers::DynamicObjects>();
        engine::Object* ground = w.CreateObject("Ground");
        ground->setLayer(w.content().layers().NameToLayer("Wall"));
        // The box is 1 thick and centred at -0.5, so its top is at y = 0. It runs from x = -10 to
        // 10, which keeps the enemies the tests move to x = -3, 3 and 6 above it.
        ground->setPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->setSize({20, 1, 2});
    }
    // Instantiates a template under the working copy and returns its component of the given kind.
    // A failed load or a wrong kind gives null and a recorded failure, but does not stop the
    // calling test.
    template <class Kind>
    Kind* Place(const char* resource) {
        engine::Object* source = w.content().Load(resource);
        EXPECT_NE(source, nullptr) << resource;
        // Drained before the null check, so the reasons for a failed load are reported too, and a
        // template that loads with errors still fails the test.
        for (auto& e : w.content().takeErrors()) ADD_FAILURE() << e.text();
        if (!source) return nullptr;
        Kind* k = w.Instantiate(*source, copy)->template GetComponent<Kind>();
        EXPECT_NE(k, nullptr) << resource;
        return k;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) w.Frame(kFrame);
    }

    // Declared before the world, so it is destroyed after it: whatever the world logs while it is
    // torn down is still covered.
    const engine::QuietLog quiet;  // put back after the test
    engine::World w;
    Managers::LevelManager* levels = nullptr;
    engine::Object* copy = nullptr;
};

// A failed ASSERT here returns from this helper only, so the test goes on to the next kind. The
// first one also takes the null that Place may return.
template <class Kind>
void ExpectZoneAndLabels(Kind* e) {
    ASSERT_NE(e, nullptr);
    auto* zone = e->object().template GetComponentInChildren<Characters::EnemyAttackZone>(true);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->enemy.get(), e) << "the zone marks its own enemy's reach";
    EXPECT_TRUE(zone->object().IsChildOf(&e->object())) << "it walks and goes with the enemy";
    ASSERT_TRUE(e->attackFloatingText);
    ASSERT_TRUE(e->attentionFloatingText);
    EXPECT_FALSE(e->attackFloatingText->object().activeSelf());
}

TEST_F(EnemyTemplates, EachKindCarriesItsZoneLabelsAndTheClipsItsRoutinesNeed) {
    ExpectZoneAndLabels(Place<Characters::BatonEnemy>("Characters/BatonEnemy"));
    ExpectZoneAndLabels(Place<Characters::Toilet::ArmToiletEnemy>("Characters/ArmToiletEnemy"));
    ExpectZoneAndLabels(Place<Characters::ShieldEnemy>("Characters/ShieldEnemy"));
    ExpectZoneAndLabels(Place<Characters::Toilet::ShieldToiletEnemy>("Characters/ShieldToiletEnemy"));
    Frames(2);
    // The search by base class finds all four kinds under the working copy, so one loop covers
    // them.
    for (auto* e : copy->GetComponentsInChildren<Characters::Enemy>()) {
        engine::Validation v;
        e->Validate(v);
        // GoogleTest evaluates the streamed message only when the expectation fails, so front() is
        // not called on an empty list.
        EXPECT_TRUE(v.errors.empty()) << v.errors.front();
        EXPECT_GT(e->GetAnimationClip("Attack")->length, 0.0f) << e->object().name();
    }
}

TEST_F(EnemyTemplates, ALevelsOverrideReachesTheFieldsTheTemplateSet) {
    std::vector<engine::LoadError> errors;
    // Built straight from a fixture in the source tree, not from the content root that the
    // templates are loaded from.
    engine::Object* level = w.content().BuildFile(
        std::filesystem::path(TETHER_SOURCE_DIR) / "tests/fixtures/levels/BatonAndArmToilet.json", nullptr, errors);
    ASSERT_NE(level, nullptr);
    for (auto& e : errors) ADD_FAILURE() << e.text();
    auto* baton = level->Find("DynamicObjects/Baton1")->GetComponent<Characters::BatonEnemy>();
    ASSERT_NE(baton, nullptr);
    EXPECT_EQ(baton->movingPositions.size(), 4u);
    EXPECT_FLOAT_EQ(baton->speed, 1.5f);
    EXPECT_TRUE(baton->attackFloatingText) << "the template's own links stay";
    auto* arm = level->Find("DynamicObjects/ArmToilet1")->GetComponent<Characters::Toilet::ArmToiletEnemy>();
    ASSERT_NE(arm, nullptr);
    // Compares the whole list, so values left over from the template or added to it would fail as
    // well as wrong ones.
    EXPECT_EQ(arm->movingPoints, (std::vector<float>{0, 3}));
    EXPECT_FLOAT_EQ(arm->speed, 0.8f);
}

TEST_F(EnemyTemplates, DeathDropsTheLinkedPropsOnly) {
    auto* baton = Place<Characters::BatonEnemy>("Characters/BatonEnemy");
    auto* arm = Place<Characters::Toilet::ArmToiletEnemy>("Characters/ArmToiletEnemy");
    auto* shield = Place<Characters::ShieldEnemy>("Characters/ShieldEnemy");
    auto* toilet = Place<Characters::Toilet::ShieldToiletEnemy>("Characters/ShieldToiletEnemy");
    // Spread along x before the first frame, so that the bodies do not start inside one another.
    arm->object().setPosition({3, 0, 0});
    shield->object().setPosition({-3, 0, 0});
    toilet->object().setPosition({6, 0, 0});
    Frames(3);
    // Looked up while the baton's owner lives: death takes the stick out of his hierarchy, and the
    // same search would no longer find it.
    auto* stick = baton->object().GetComponentInChildren<Weapons::Baton>();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(baton->enemyWeapon.get(), stick);
    EXPECT_EQ(arm->object().GetComponentInChildren<Weapons::EnemyWeapon>(), nullptr) << "the arm carries no prop";
    // Also keeps the loop over the gears further down from passing on an empty list.
    ASSERT_EQ(toilet->gears.size(), 2u);

    // The list's type is spelled out because the four pointers have different types, from which a
    // bare braced list could not be deduced.
    for (Characters::Enemy* e : std::initializer_list<Characters::Enemy*>{baton, arm, shield, toilet}) e->Dead();
    EXPECT_TRUE(stick->IsDrop);
    EXPECT_FALSE(stick->object().IsChildOf(&baton->object()));
    EXPECT_TRUE(shield->enemyWeapon->IsDrop);
    EXPECT_TRUE(toilet->enemyWeapon->IsDrop) << "the toilet's shield";
    for (auto& g : toilet->gears) {
        EXPECT_TRUE(g->IsDrop);
        EXPECT_FALSE(g->active());
    }
    // Taken after the death and before the next frame, so the comparison measures only the fall
    // that follows.
    const float y = stick->object().position().y;
    Frames(60);
    EXPECT_LT(stick->object().position().y, y) << "a dropped baton falls";
}

// The dead come to rest: a second or so after the death every bone of the ragdoll sleeps, on
// the human rig and the toilet's, whatever its joints do; a kick still throws the pile, which
// then comes to rest again (on the floor, not in the air).
TEST_F(EnemyTemplates, ADeadRagdollComesToRestAndAKickStillThrowsIt) {
    auto* baton = Place<Characters::BatonEnemy>("Characters/BatonEnemy");
    auto* arm = Place<Characters::Toilet::ArmToiletEnemy>("Characters/ArmToiletEnemy");
    arm->object().setPosition({3, 0, 0});
    Frames(3);
    // Collects the ragdoll's bodies afresh at each call and leaves out empty links, so the callers
    // can use every pointer without a check.
    const auto bones = [](Characters::Enemy* e) {
        std::vector<engine::Rigidbody*> out;
        for (auto& b : e->RagDollRigidbodies())
            if (b) out.push_back(b.get());
        return out;
    };
    const auto awake = [&](Characters::Enemy* e) {
        int n = 0;
        for (engine::Rigidbody* b : bones(e)) n += !b->isSleeping();
        return n;
    };
    for (Characters::Enemy* e : std::initializer_list<Characters::Enemy*>{baton, arm}) {
        SCOPED_TRACE(e->object().name());
        // Makes front() valid below, and keeps "none awake" from holding merely because there are
        // no bones.
        ASSERT_GE(bones(e).size(), 5u);
        e->Dead();
        Frames(30);
        EXPECT_GT(awake(e), 0) << "falling at first";
        // With the 30 frames above this makes 180, the 3 s named in the message.
        Frames(150);
        EXPECT_EQ(awake(e), 0) << "at rest 3 s after the death";

        const engine::Vector3 pelvis = bones(e).front()->object().position();
        // Every bone gets the same change of velocity, 3 to the right and 3 up, so the pile is
        // thrown as a whole and not pulled by one limb.
        for (engine::Rigidbody* b : bones(e)) b->AddForce({3, 3, 0}, engine::ForceMode::VelocityChange);  // kicked
        Frames(10);
        EXPECT_GT(awake(e), 0);
        // Ten frames are 1/6 s, in which an unhindered 3 per second would cover 0.5. Asking for
        // 0.1 leaves room for what joints and contacts take away.
        EXPECT_GT(bones(e).front()->object().position().x, pelvis.x + 0.1f) << "thrown by the kick";
        Frames(300);
        EXPECT_EQ(awake(e), 0) << "and at rest again";
        // The floor's top is at 0 and its underside at -1, so a bone below -0.5 has sunk through
        // or gone over the edge. Sleeping alone would not show that.
        for (engine::Rigidbody* b : bones(e)) EXPECT_GT(b->object().position().y, -0.5f) << b->object().name();
    }
}

}  // namespace
