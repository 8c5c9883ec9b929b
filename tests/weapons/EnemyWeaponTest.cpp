// Enemy props: held passive, dropped into the level at the owner's death; the spinning props.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/Enemy.h"
#include "support/StandingEnemy.h"
#include "core/Constants.h"
#include "core/DynamicObjects.h"
#include "core/flow/LevelManager.h"
#include "platform/content.h"
#include "platform/physics.h"
#include "platform/world.h"
#include "weapons/Baton.h"
#include "weapons/toilet/Saw.h"

namespace {

// Two tests put a prop on an object in a small world with physics and a level manager. The first
// follows a baton from the enemy's hand, where it is passive, to the level's dynamic objects,
// where it falls as a loose body after the owner's death. The second measures the saw's turn over
// a single frame and checks that it stops when deactivated.
constexpr float kFrame = 1.0f / 60.0f;

// The least a drop needs: physics to make the prop fall, and a level manager whose
// currentDynamicObjects becomes the prop's new parent.
struct PropRoom {
    engine::World w;
    Managers::LevelManager* levels = nullptr;
    PropRoom() {
        w.AddSystem<engine::Physics>(w);
        levels = w.CreateObject("LevelManager")->AddComponent<Managers::LevelManager>();
        levels->currentDynamicObjects = w.CreateObject("DynamicObjects")->AddComponent<Managers::DynamicObjects>();
    }
    template <class T>
    T* Prop(engine::Object* parent) {
        engine::Object* o = w.CreateObject("Prop", parent);
        o->setLocalPosition({0.3f, 1, 0});
        o->AddComponent<engine::Rigidbody>();
        o->AddComponent<engine::BoxCollider>()->setSize({0.1f, 0.6f, 0.1f});
        // The weapon is added last, when its body and collider already exist; the baton test reads
        // both without running a frame first.
        return o->AddComponent<T>();
    }
};

}  // namespace

TEST(EnemyWeapon, HeldPassiveThenDroppedIntoTheLevelAtTheOwnersDeath) {
    PropRoom room;
    engine::Object* e = room.w.CreateObject("Enemy", &room.levels->currentDynamicObjects->object());
    e->setPosition({2, 0, 0});
    auto* enemy = e->AddComponent<testsupport::StandingEnemy>();
    auto* baton = room.Prop<Weapons::Baton>(e);
    // This link is how the enemy's death reaches the prop; being its child object is not what the
    // test relies on.
    enemy->enemyWeapon = baton;
    EXPECT_FALSE(baton->GetCollider()->enabled()) << "a held prop neither collides";
    EXPECT_TRUE(baton->GetRigidBody()->isKinematic()) << "nor moves by physics";
    // The world position, (2.3, 1, 0) from the enemy at x = 2 plus the local offset. The drop
    // changes the parent, so only a world position can be compared across it.
    const engine::Vector3 at = baton->object().position();

    enemy->Dead();
    EXPECT_TRUE(baton->IsDrop);
    EXPECT_EQ(baton->object().parent(), &room.levels->currentDynamicObjects->object());
    EXPECT_LT((baton->object().position() - at).magnitude(), 1e-5f) << "the world placement is kept";
    EXPECT_EQ(baton->object().layer(), room.w.content().layers().NameToLayer(Layer::Dead));
    EXPECT_TRUE(baton->GetCollider()->enabled());
    EXPECT_FALSE(baton->GetCollider()->isTrigger());
    EXPECT_FALSE(baton->GetRigidBody()->isKinematic());
    for (int i = 0; i < 30; ++i) room.w.Frame(kFrame);
    EXPECT_LT(baton->object().position().y, at.y) << "it falls";

    baton->Drop();  // again: the same settings, nothing more
    EXPECT_TRUE(baton->IsDrop);
    EXPECT_EQ(baton->object().parent(), &room.levels->currentDynamicObjects->object());
}

TEST(EnemyWeapon, TheSawSpinsAboutItsDownAxisOnlyWhileActive) {
    PropRoom room;
    auto* saw = room.Prop<Weapons::Toilet::Saw>(nullptr);
    room.w.Frame(kFrame);  // starts
    const engine::Quaternion before = saw->object().localRotation();
    room.w.Frame(kFrame);
    // Measured over the second frame alone, since the first one starts the component. The expected
    // angle is the speed in degrees per second times 1/60 s.
    const float turned = engine::Quaternion::Angle(before, saw->object().localRotation());
    EXPECT_NEAR(turned, Weapons::Toilet::Saw::RotationSpeed * kFrame, 0.05f);
    // A rotation leaves its own axis where it was, so down must still map to down however far the
    // saw has turned.
    const engine::Vector3 axis = saw->object().localRotation() * engine::Vector3::down();
    EXPECT_NEAR(axis.y, -1.0f, 1e-4f) << "the turn is about the down axis";
    saw->SetActive(false);
    // Read after the deactivation, so the next frame must leave the rotation exactly equal.
    const engine::Quaternion stopped = saw->object().localRotation();
    room.w.Frame(kFrame);
    EXPECT_EQ(saw->object().localRotation(), stopped);
}
