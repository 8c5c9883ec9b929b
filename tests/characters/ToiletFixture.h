// A room for the toilet kinds' tests: the hero's room (physics, walls, a hero built in code) with
// a level manager that knows the hero, and flying toilets, saw toilets and plain bystander
// enemies built in code with their own bodies, so that reach and timing do not depend on the
// shipped rigs.
#pragma once

#include "characters/HeroFixture.h"
#include "characters/TutorialEnemy.h"
#include "characters/toilet/FlyToiletEnemy.h"
#include "characters/toilet/SawToiletEnemy.h"
#include "core/DynamicObjects.h"
#include "core/flow/LevelManager.h"
#include "platform/log.h"
#include "weapons/toilet/Saw.h"
#include "weapons/toilet/SawDeadZone.h"

namespace toilettest {

using engine::Vector3;
using herotest::kFrame;

// The toilets' body: a box above the feet, as the shipped rigs have it.
constexpr Vector3 kBodyCentre{0, 0.45f, 0};
constexpr Vector3 kBodySize{0.6f, 0.9f, 0.46f};
constexpr Vector3 kChest{0, 0.6f, 0};

// The saw toilet's states, with clip lengths of its own.
inline const char* kSawController = R"({
  "defaultState": "Idle",
  "clips": [
    {"name": "Idle", "length": 1, "loop": true}, {"name": "Action 1", "length": 1, "loop": true},
    {"name": "Action 2", "length": 1, "loop": true}, {"name": "Action 3", "length": 1, "loop": true},
    {"name": "Laugh 1", "length": 0.6, "loop": true}, {"name": "Laugh 2", "length": 0.6, "loop": true},
    {"name": "Laugh 3", "length": 0.6, "loop": true}
  ]
})";

class ToiletRoom : public herotest::HeroRoom {
protected:
    void SetUp() override {
        HeroRoom::SetUp();
        levels = world->CreateObject("LevelManager")->AddComponent<Managers::LevelManager>();
        levels->currentDynamicObjects =
            world->CreateObject("DynamicObjects")->AddComponent<Managers::DynamicObjects>();
    }
    void TearDown() override {
        levels = nullptr;
        HeroRoom::TearDown();
    }
    // A fresh room for one table case.
    void Rebuild() {
        TearDown();
        SetUp();
    }

public:
    Characters::Hero* PlaceHero(Vector3 feet) {
        MakeHero(feet);
        levels->currentHero = hero;
        return hero;
    }

    // A flying toilet at `at`: kinematic trigger body on its own object (or on a child object
    // when bodyOnChild), a chest, an inactive explosion effect and one loose prop.
    Characters::Toilet::FlyToiletEnemy* FlyToilet(const std::string& name, Vector3 at, float speed = 1.0f,
                                                   bool bodyOnChild = false) {
        engine::Object* o = world->CreateObject(name, &levels->currentDynamicObjects->object());
        o->setTag("Enemy");
        o->setPosition(at);
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->setIsKinematic(true);
        body->setUseGravity(false);
        engine::Object* shape = bodyOnChild ? world->CreateObject("Body", o) : o;
        auto* box = shape->AddComponent<engine::BoxCollider>();
        box->setCenter(kBodyCentre);
        box->setSize(kBodySize);
        engine::Object* chest = world->CreateObject("Chest", o);
        chest->setLocalPosition(kChest);
        engine::Object* effect = world->CreateObject("Explosion", o);
        effect->SetActive(false);
        engine::Object* prop = world->CreateObject("Lid", o);
        prop->setLocalPosition({0, 0.95f, 0});
        prop->AddComponent<engine::Rigidbody>();
        prop->AddComponent<engine::BoxCollider>()->setSize({0.5f, 0.1f, 0.4f});
        auto* lid = prop->AddComponent<Weapons::EnemyWeapon>();
        auto* toilet = o->AddComponent<Characters::Toilet::FlyToiletEnemy>();
        toilet->speed = speed;
        toilet->chest = chest;
        toilet->explosionEffect = effect;
        toilet->enemyWeapon = lid;
        toilet->props = {engine::Ref<Weapons::EnemyWeapon>(lid)};
        return toilet;
    }

    // A saw toilet standing at `at` with its saw held in front of it (toward +x) and the saw's
    // kill zone, a trigger sphere of the given radius, on the saw's own body. Nothing falls: the
    // dropped saw stays where its zone was.
    Characters::Toilet::SawToiletEnemy* SawToilet(const std::string& name, Vector3 at, float zoneRadius = 0.5f) {
        engine::Object* o = world->CreateObject(name, &levels->currentDynamicObjects->object());
        o->setTag("Enemy");
        o->setPosition(at);
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->setUseGravity(false);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->setCenter(kBodyCentre);
        box->setSize(kBodySize);
        engine::Object* sawObject = world->CreateObject("Saw", o);
        sawObject->setLocalPosition({0.55f, 0.45f, 0});
        sawObject->AddComponent<engine::Rigidbody>()->setUseGravity(false);
        sawObject->AddComponent<engine::BoxCollider>()->setSize({0.5f, 0.05f, 0.5f});
        auto* saw = sawObject->AddComponent<Weapons::Toilet::Saw>();
        engine::Object* zoneObject = world->CreateObject("DeadZone", sawObject);
        auto* zoneBody = zoneObject->AddComponent<engine::Rigidbody>();
        zoneBody->setIsKinematic(true);
        auto* sphere = zoneObject->AddComponent<engine::SphereCollider>();
        sphere->setRadius(zoneRadius);
        sphere->setIsTrigger(true);
        auto* zone = zoneObject->AddComponent<Weapons::Toilet::SawDeadZone>();
        auto* animator = o->AddComponent<engine::Animator>();
        std::vector<std::string> errors;
        animator->SetController(engine::AnimatorController::Parse(kSawController, "test saw toilet", errors));
        EXPECT_TRUE(errors.empty());
        auto* toilet = o->AddComponent<Characters::Toilet::SawToiletEnemy>();
        toilet->enemyWeapon = saw;
        zone->enemy = toilet;
        return toilet;
    }

    // An enemy that only stands at `at`, tagged "Enemy", its box body above its feet.
    Characters::Enemy* Bystander(const std::string& name, Vector3 at) {
        engine::Object* o = world->CreateObject(name, &levels->currentDynamicObjects->object());
        o->setTag("Enemy");
        o->setPosition(at);
        o->AddComponent<engine::Rigidbody>()->setUseGravity(false);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->setCenter({0, 0.6f, 0});
        box->setSize({0.4f, 1.2f, 0.4f});
        return o->AddComponent<Characters::TutorialEnemy>();
    }

    static Weapons::Toilet::SawDeadZone* ZoneOf(Characters::Toilet::SawToiletEnemy& toilet) {
        return toilet.object().GetComponentInChildren<Weapons::Toilet::SawDeadZone>(true);
    }

    // Runs frames for that much game time (slow motion stretches it in frames).
    void RunFor(float seconds) {
        const double until = world->time().time + seconds;
        while (world->time().time < until) Frames(1);
    }

    // Moves an object by `step` per frame until `done` or `frames` ran out.
    template <class Done>
    void Push(engine::Object& o, Vector3 step, int frames, Done done) {
        for (int i = 0; i < frames && !done(); ++i) {
            o.setPosition(o.position() + step);
            Frames(1);
        }
    }

    Managers::LevelManager* levels = nullptr;
};

}  // namespace toilettest
