// A small room for the hero's tests: physics, boxes on the layer "Wall", and a hero built in code
// with his own clip lengths (so the timings do not depend on the shipped animations), two web
// ropes and a chest point 0.9 above his feet.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/AnimationStates.h"
#include "characters/Enemy.h"
#include "support/StandingEnemy.h"
#include "characters/Hero.h"
#include "core/CameraManager.h"
#include "core/Constants.h"
#include "core/TimeManager.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/world.h"
#include "support/StandingEnemy.h"
#include "weapons/WebRope.h"

namespace herotest {

using engine::Vector3;
constexpr float kFrame = 1.0f / 60.0f;

// Clip lengths of the test hero, seconds, by the kind of state.
constexpr float kShoot = 0.5f;    // the shoot and fall states ("Ground Shoot To Ceil", "Wall Shoot To Wall" ...)
constexpr float kFly = 0.6f;      // the fly states and "Repel By Shield"
constexpr float kBefore = 0.3f;   // the wind-ups and the landings
constexpr float kJump = 0.7f;     // "Ground Jump To Ground"
constexpr float kAttackClip = 0.4f;

// The test hero's state machine: every state the hero's routines name, with a clip of that name
// whose length follows its kind, except the states in `omit` (a missing clip counts as 0).
inline std::string HeroController(const std::vector<std::string>& omit = {}) {
    auto starts = [](std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; };
    auto ends = [](std::string_view s, std::string_view p) {
        return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
    };
    std::string clips;
    for (std::string_view name : Characters::AnimationStates::kHero) {
        if (std::find(omit.begin(), omit.end(), name) != omit.end()) continue;
        float length = kShoot;
        bool loop = false;
        if (ends(name, " Idle")) length = 2, loop = true;
        else if (ends(name, " Landing") || starts(name, "Before ")) length = kBefore;
        else if (starts(name, "Fly ")) length = kFly, loop = !ends(name, " 1");
        else if (name == "Repel By Shield") length = kFly;
        else if (name == "Ground Jump To Ground") length = kJump;
        else if (starts(name, "Attack ")) length = kAttackClip, loop = true;
        else if (name.find(" Run ") != std::string_view::npos) loop = true;
        if (!clips.empty()) clips += ",";
        clips += R"({"name": ")" + std::string(name) + R"(", "length": )" + std::to_string(length) +
                 (loop ? R"(, "loop": true})" : "}");
    }
    return R"({"defaultState": "Ground Idle", "clips": [)" + clips + "]}";
}

struct MoveLog;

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

    // A hero standing at `feet` on the surface of `place`, facing as `flip` says (as a level
    // designer sets him up), with the clips of HeroController(omit).
    Characters::Hero* MakeHero(Vector3 feet, PlaceType place = PlaceType::Ground, bool flip = false,
                               const std::vector<std::string>& omit = {}) {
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
        animator->SetController(engine::AnimatorController::Parse(HeroController(omit), "test hero", errors));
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
        hero->placeType = place;
        hero->Flip(flip);
        world->Frame(kFrame);  // the hero starts: idle state, the surface under him
        return hero;
    }

    // A camera that sees the whole test room, so that enemies on a shot's line count.
    void Camera() {
        engine::Object* cam = world->CreateObject("Main Camera");
        cam->setTag("MainCamera");
        cam->setPosition({0, 3, -10});
        cam->AddComponent<engine::Camera>()->orthographicSize = 12;
        world->CreateObject("CameraManager")->AddComponent<Managers::CameraManager>();
    }
    // An enemy body on a shot's line (it makes the shot an attack while the camera sees it).
    engine::Object* Target(const std::string& name, Vector3 centre);

    // The shot's hit at exactly g on a block, as the web ray would report it.
    void HitAt(engine::Object* block, Vector3 g) {
        hero->MoveOrAttack({g, engine::Ref<engine::Collider>(block->GetComponent<engine::Collider>())})
            .Forget(*world, &hero->object());
    }
    // Makes the next shot an attack: a shot into the screen past a visible enemy, which reaches
    // no surface (so nothing moves), then the enemy goes.
    void PrimeAttack() {
        const Vector3 chest = hero->chestPosition();
        engine::Object* enemy = Target("Aim", chest + Vector3{0, 0, -3});
        hero->Shoot(chest, chest + Vector3{0, 0, -1});
        ASSERT_TRUE(hero->attack());
        world->DestroyImmediate(enemy);
    }
    // Two thin slabs around a point, so that the probe there meets two surfaces.
    void DoubleAt(Vector3 p) {
        Box("ProbeA", {p.x, p.y, -0.5f}, {0.2f, 0.2f, 0.2f});
        Box("ProbeB", {p.x, p.y, 0.5f}, {0.2f, 0.2f, 0.2f});
    }

    // Aims from the chest toward a world point, as a release of the aim controller does.
    void ShootAt(Vector3 target) { hero->Shoot(hero->chestPosition(), target); }

    // Runs frames until the hero has landed (or the limit), recording the move.
    MoveLog Follow(int maxFrames = 600);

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

inline engine::Object* HeroRoom::Target(const std::string& name, Vector3 centre) {
    engine::Object* o = world->CreateObject(name);
    o->setTag("Enemy");
    o->setPosition(centre);
    o->AddComponent<engine::BoxCollider>()->setSize({0.6f, 1.6f, 1});
    o->AddComponent<testsupport::StandingEnemy>();
    return o;
}

// Frame by frame: the distinct animation states the hero went through, and when things happened.
struct MoveLog {
    std::vector<std::string> states;
    int webFrame = -1;       // first frame with a web shooting
    Vector3 webPosition;     // the hero's position in that frame
    int landFrame = -1;      // the frame the move ended (not moving any more)
    int tweenFrame = -1;     // the first frame with a move tween running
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
            tweenFrame = frame;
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

inline MoveLog HeroRoom::Follow(int maxFrames) {
    MoveLog log;
    for (int f = 0; f < maxFrames; ++f) {
        log.Record(*hero, f);
        if (log.landFrame >= 0 && !hero->moveTween()) break;
        world->Frame(kFrame);
    }
    return log;
}

}  // namespace herotest
