// A room for the bomb tests: the hero's room (tests/characters/HeroFixture.h) with a level
// manager whose working copy holds the hero, a danger indicator on the hero, and helpers that
// build throwers, bombs and other characters in code.
#pragma once

#include "support/stand_in_body.h"

#include "blocks/BreakableBox.h"
#include "characters/BruteEnemy.h"
#include "characters/Enemy.h"
#include "characters/HeroFixture.h"
#include "core/DynamicObjects.h"
#include "core/flow/LevelManager.h"
#include "support/StandingEnemy.h"
#include "weapons/Bomb.h"
#include "weapons/DangerSense.h"

namespace bombtest {

using engine::Vector3;
using herotest::kFrame;

class BombRoom : public herotest::HeroRoom {
protected:
    void SetUp() override {
        HeroRoom::SetUp();
        levels = world->CreateObject("LevelManager")->AddComponent<Managers::LevelManager>();
        root = world->CreateObject("DynamicObjects");
        levels->currentDynamicObjects = root->AddComponent<Managers::DynamicObjects>();
    }

    // The hero standing at `feet` on the ground, under the working copy, with his indicator.
    Characters::Hero* PlaceHero(Vector3 feet) {
        Ground();
        MakeHero(feet);
        hero->object().SetParent(root, true);
        engine::Object* sense = world->CreateObject("DangerSense", &hero->object());
        hero->dangerSense = sense->AddComponent<Weapons::DangerSense>();
        sense->SetActive(false);
        levels->currentHero = hero;
        return hero;
    }
    // A kinematic capsule with a character kind on it, tagged as the kind is.
    template <class T>
    T* Character(const std::string& name, Vector3 feet, const char* tag = "Enemy") {
        return testsupport::StandInBody(*world, name, tag, feet, root)->AddComponent<T>();
    }
    // A bomb with its fuse, blast and renderer, in `hand` (or loose at `at`), owned by `owner`.
    Weapons::Bomb* MakeBomb(engine::Object* hand, Vector3 at = {}, Characters::Enemy* owner = nullptr) {
        engine::Object* o = world->CreateObject("Bomb", hand);
        if (hand)
            o->setLocalPosition({0.1f, 0, 0});
        else
            o->setPosition(at);
        o->AddComponent<engine::Rigidbody>();
        o->AddComponent<engine::SphereCollider>()->setRadius(0.15f);
        engine::Object* fuse = world->CreateObject("Fuse", o);
        engine::Object* blast = world->CreateObject("Blast", o);
        blast->SetActive(false);
        auto* render = o->AddComponent<engine::MeshRenderer>();
        auto* bomb = o->AddComponent<Weapons::Bomb>();
        bomb->slowWireEffect = fuse;
        bomb->explosionEffect = blast;
        bomb->bombRender = engine::Ref<engine::Renderer>(render);
        bomb->enemyHand = hand;
        if (owner) {
            bomb->SetEnemy(owner);
            owner->enemyWeapon = bomb;
        }
        return bomb;
    }
    // A plain enemy at `feet` holding a bomb in a hand 1 above its feet.
    Weapons::Bomb* Thrower(Vector3 feet, Characters::Enemy** out = nullptr) {
        auto* enemy = Character<testsupport::StandingEnemy>("Thrower", feet);
        engine::Object* hand = world->CreateObject("Hand", &enemy->object());
        hand->setLocalPosition({-0.5f, 1, 0});  // clear of the body
        if (out) *out = enemy;
        return MakeBomb(hand, {}, enemy);
    }
    // A piece-built breakable box standing still at `at`.
    Blocks::BreakableBox* Crate(Vector3 at) {
        engine::Object* o = world->CreateObject("Box", root);
        o->setPosition(at);
        o->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        o->AddComponent<engine::BoxCollider>()->setSize({0.3f, 0.3f, 0.3f});
        engine::Object* piece = world->CreateObject("Piece", o);
        piece->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        piece->AddComponent<engine::BoxCollider>()->setIsTrigger(true);
        return o->AddComponent<Blocks::BreakableBox>();
    }
    // Starts a move of the hero that lasts a while (a shot at the ceiling far above).
    void StartHeroMove() {
        Box("Ceil", {hero->object().position().x, 12, 0}, {20, 1, 2});
        ShootAt(hero->object().position() + Vector3{0, 12, 0});
        for (int i = 0; i < 120 && !hero->IsMoving(); ++i) Frames(1);
        ASSERT_TRUE(hero->IsMoving());
    }
    // Runs frames until `seconds` of game time have passed (slow motion stretches them).
    void GameSeconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f;) {
            t += kFrame * world->time().timeScale;
            Frames(1);
        }
    }
    bool Warned() const { return hero->dangerSense->object().activeSelf(); }

public:
    Managers::LevelManager* levels = nullptr;
    engine::Object* root = nullptr;
};

}  // namespace bombtest
