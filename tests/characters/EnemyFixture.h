// The hero's room with fighting enemies built in code: each with a dynamic body, a box collider,
// an animator of known clip lengths, its attack zone as a child trigger, and the managers the
// enemies reach (level manager with the working copy and the current hero, a game manager for
// the level-state flags).
#pragma once

#include <string>
#include <vector>

#include "characters/BatonEnemy.h"
#include "characters/EnemyAttackZone.h"
#include "characters/ShieldEnemy.h"
#include "characters/toilet/ArmToiletEnemy.h"
#include "characters/toilet/ShieldToiletEnemy.h"
#include "core/DynamicObjects.h"
#include "core/flow/GameManager.h"
#include "core/flow/LevelManager.h"
#include "platform/log.h"
#include "tests/characters/HeroFixture.h"
#include "weapons/FloatingText.h"
#include "weapons/toilet/Gear.h"

namespace enemytest {

using herotest::kFrame;
using engine::Vector3;

constexpr float kAttackClip = 1.0f;  // every test enemy's "Attack" clip, seconds

inline const char* kEnemyController = R"({
  "defaultState": "Idle",
  "clips": [
    {"name": "Idle", "length": 2, "loop": true}, {"name": "Walk", "length": 1, "loop": true},
    {"name": "Attack", "length": 1},
    {"name": "Action 1", "length": 1, "loop": true}, {"name": "Action 2", "length": 1, "loop": true},
    {"name": "Action 3", "length": 1, "loop": true}, {"name": "Action 4", "length": 1, "loop": true}
  ]
})";

class EnemyRoom : public herotest::HeroRoom {
protected:
    void SetUp() override {
        HeroRoom::SetUp();
        levels = world->CreateObject("LevelManager")->AddComponent<Managers::LevelManager>();
        copy = world->CreateObject("DynamicObjects");
        levels->currentDynamicObjects = copy->AddComponent<Managers::DynamicObjects>();
        // A bare game manager for the flags: on an inactive object it never starts a level.
        engine::Object* gmo = world->CreateObject("GameManager");
        gmo->SetActive(false);
        game = gmo->AddComponent<Managers::GameManager>();
        PublishedInstance<Managers::GameManager>::Install(*world, game);
        PublishedInstance<Managers::GameControl>::Install(*world, game);
        Ground();
    }

    Characters::Hero* PlaceHero(Vector3 feet) {
        Characters::Hero* h = MakeHero(feet);
        h->object().SetParent(copy);
        levels->currentHero = h;
        return h;
    }

    // An enemy of the kind, feet at `feet`, facing `yaw`, with a zone of `reach` half-width.
    template <class Kind>
    Kind* MakeEnemy(const char* name, Vector3 feet, float yaw = 0, float reach = 1.5f) {
        engine::Object* o = world->CreateObject(name, copy);
        o->setTag("Enemy");
        o->setPosition(feet);
        o->setEulerAngles({0, yaw, 0});
        // Upright and in its plane, as the rigs' bodies are.
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->setFreezeRotation(true);
        body->setFreezePosition(2, true);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->setCenter({0, 0.6f, 0});
        box->setSize({0.5f, 1.2f, 0.5f});
        auto* animator = o->AddComponent<engine::Animator>();
        std::vector<std::string> errors;
        animator->SetController(engine::AnimatorController::Parse(kEnemyController, "test enemy", errors));
        EXPECT_TRUE(errors.empty());
        Kind* kind = o->AddComponent<Kind>();
        engine::Object* label = world->CreateObject("AttackLabel", o);
        label->AddComponent<Weapons::FloatingText>();
        label->SetActive(false);
        kind->attackFloatingText = label->GetComponent<Weapons::FloatingText>();
        engine::Object* z = world->CreateObject("AttackZone", o);
        z->setLayer(engine::LayerTable::kIgnoreRaycast);
        auto* trigger = z->AddComponent<engine::BoxCollider>();
        trigger->setIsTrigger(true);
        trigger->setCenter({0, 0.6f, 0});
        trigger->setSize({2 * reach, 1.2f, 1});
        zone = z->AddComponent<Characters::EnemyAttackZone>();
        zone->enemy = kind;
        return kind;
    }

    // The hero enters or leaves the zone as its trigger would tell it.
    void Enter(Characters::EnemyAttackZone* z) { z->OnTriggerEnter(*hero->Collider()); }
    void Leave(Characters::EnemyAttackZone* z) { z->OnTriggerExit(*hero->Collider()); }

    // Frames until the condition holds or `seconds` of real time have passed; true if it held.
    template <class F>
    bool RunUntil(F condition, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (condition()) return true;
            world->Frame(kFrame);
        }
        return condition();
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Lines that contain the text (the capture's own count wants whole lines).
    static int Lines(const engine::LogCapture& log, std::string_view text) {
        int n = 0;
        for (auto& l : log.lines()) n += l.text.find(text) != std::string::npos;
        return n;
    }
    bool LabelShown(const Characters::Enemy* e) const {
        return e->attackFloatingText && e->attackFloatingText->object().activeSelf();
    }

    Managers::LevelManager* levels = nullptr;
    Managers::GameManager* game = nullptr;
    engine::Object* copy = nullptr;
    Characters::EnemyAttackZone* zone = nullptr;  // the zone of the last enemy made

private:
    const engine::QuietLog _quiet;  // the rooms' content warnings; put back after the test
};

}  // namespace enemytest
