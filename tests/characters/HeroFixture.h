// A small room for the hero's tests: physics, boxes on the layer "Wall", and a hero built in code
// with his own clip lengths (so the timings do not depend on the shipped animations), two web
// ropes and a chest point 0.9 above his feet.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Hero.h"
#include "core/Constants.h"
#include "core/TimeManager.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/world.h"
#include "weapons/WebRope.h"

namespace herotest {

using engine::Vector3;
constexpr float kFrame = 1.0f / 60.0f;

// Clip lengths of the test hero, seconds.
constexpr float kShoot = 0.5f;    // "Ground Shoot To Ceil", "Ground Shoot To Wall"
constexpr float kFly = 0.6f;      // the fly clips
constexpr float kBefore = 0.3f;   // "Before Wall Landing From Ground", the landings
constexpr float kJump = 0.7f;     // "Ground Jump To Ground"

inline const char* kController = R"({
  "defaultState": "Ground Idle",
  "clips": [
    {"name": "Ground Idle", "length": 2, "loop": true}, {"name": "Wall Idle", "length": 2, "loop": true},
    {"name": "Ceil Idle", "length": 2, "loop": true},
    {"name": "Ground Landing", "length": 0.3}, {"name": "Wall Landing", "length": 0.3},
    {"name": "Ceil Landing", "length": 0.3},
    {"name": "Ground Shoot To Ceil", "length": 0.5}, {"name": "Fly From Ground To Ceil 1", "length": 0.6},
    {"name": "Fly From Ground To Ceil 2", "length": 0.6, "loop": true},
    {"name": "Ground Shoot To Wall", "length": 0.5}, {"name": "Fly From Ground To Wall", "length": 0.6, "loop": true},
    {"name": "Before Wall Landing From Ground", "length": 0.3}, {"name": "Ground Jump To Ground", "length": 0.7}
  ]
})";

class HeroRoom : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::World>();
        physics = world->AddSystem<engine::Physics>(*world);
        time = world->CreateObject("TimeManager")->AddComponent<Managers::TimeManager>();
    }
    void TearDown() override { TearDownRoom(); }
    // A table case builds its own room: the old world goes first.
    void TearDownRoom() {
        hero = nullptr;
        world.reset();
    }

    engine::Object* Box(const std::string& name, Vector3 centre, Vector3 size) {
        engine::Object* o = world->CreateObject(name);
        o->setLayer(world->content().layers().NameToLayer(Layer::Wall));
        o->setPosition(centre);
        o->AddComponent<engine::BoxCollider>()->setSize(size);
        return o;
    }
    // Ground with its top at y = 0 from x = -10 to 10.
    engine::Object* Ground() { return Box("Ground", {0, -0.5f, 0}, {20, 1, 2}); }

    Characters::Hero* MakeHero(Vector3 feet) {
        engine::Object* o = world->CreateObject("Hero");
        o->setTag("Player");
        o->setPosition(feet);
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->setIsKinematic(true);
        body->setUseGravity(false);
        auto* capsule = o->AddComponent<engine::CapsuleCollider>();
        capsule->setCenter({0, 0.64f, 0});
        capsule->setRadius(0.2f);
        capsule->setHeight(1.28f);
        auto* animator = o->AddComponent<engine::Animator>();
        std::vector<std::string> errors;
        animator->SetController(engine::AnimatorController::Parse(kController, "test hero", errors));
        EXPECT_TRUE(errors.empty()) << errors.front();
        engine::Object* chest = world->CreateObject("Chest", o);
        chest->setLocalPosition({0, 0.9f, 0});
        auto rope = [&](const char* name, PositionType side) {
            engine::Object* r = world->CreateObject(name, o);
            r->AddComponent<engine::LineRenderer>();
            auto* web = r->AddComponent<Weapons::WebRope>();
            web->positionType = side;
            return web;
        };
        auto* left = rope("WebRopeLeft", PositionType::Left);
        auto* right = rope("WebRopeRight", PositionType::Right);
        hero = o->AddComponent<Characters::Hero>();
        hero->chest = chest;
        hero->webRopeLeft = left;
        hero->webRopeRight = right;
        world->Frame(kFrame);  // the hero starts: idle state, the surface under him
        return hero;
    }

    // Aims from the chest toward a world point, as a release of the aim controller does.
    void ShootAt(Vector3 target) { hero->Shoot(hero->chestPosition(), target); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(kFrame);
    }
    float Speed() const { return hero->Animator()->speed(); }

public:
    std::unique_ptr<engine::World> world;
    engine::Physics* physics = nullptr;
    Managers::TimeManager* time = nullptr;
    Characters::Hero* hero = nullptr;
};

// Frame by frame: the distinct animation states the hero went through, and when things happened.
struct MoveLog {
    std::vector<std::string> states;
    int webFrame = -1;       // first frame with a web shooting
    Vector3 webPosition;     // the hero's position in that frame
    int landFrame = -1;      // the frame the move ended (not moving any more)
    std::vector<float> flySpeeds;  // animator speed while in "Fly From Ground To Ceil 1"
    Vector3 cutPosition;     // where the hero was when a new move tween replaced the first one
    engine::Tween firstTween;
    bool sawFirst = false, cut = false;

    void Record(const Characters::Hero& h, int frame) {
        const std::string& s = h.CurrentAnimationState();
        if (states.empty() || states.back() != s) states.push_back(s);
        const bool web = h.webRopeLeft->isShooting() || h.webRopeRight->isShooting();
        if (web && webFrame < 0) {
            webFrame = frame;
            webPosition = h.object().position();
        }
        if (!sawFirst && h.moveTween()) {
            firstTween = h.moveTween();
            sawFirst = true;
        } else if (sawFirst && !cut && !firstTween.IsActive()) {
            cut = true;
            cutPosition = h.object().position();
        }
        if (s == "Fly From Ground To Ceil 1") flySpeeds.push_back(h.Animator()->speed());
        if (!h.isMovingFlag() && landFrame < 0 && frame > 0) landFrame = frame;
    }
};

}  // namespace herotest
