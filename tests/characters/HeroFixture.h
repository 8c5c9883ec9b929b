// A small room for the hero's tests: physics, boxes on the layer "Wall", and a hero built in code
// with his own clip lengths (so the timings do not depend on the shipped animations), two web
// ropes, a danger indicator and a chest point 0.9 above his feet.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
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
#include "weapons/DangerSense.h"
#include "weapons/WebRope.h"

namespace herotest {

using engine::Vector3;
constexpr float kFrame = 1.0f / 60.0f;

// Clip lengths of the test hero, seconds. Every first state (the one whose clip a routine's waits
// are fractions of) and every wind-up has a length of its own, so that a wait measured on another
// clip, a wrong fraction or a wind-up started at the wrong time moves the timeline a test reads.
constexpr float kFly = 0.6f;      // the fly states and "Repel By Shield"
constexpr float kLanding = 0.3f;  // "<Place> Landing"
constexpr float kJump = 0.7f;     // "Ground Jump To Ground"
constexpr float kAttackClip = 0.4f;

struct ClipLength {
    std::string_view state;
    float seconds;
};
inline constexpr ClipLength kFirstAndWindUpClips[] = {
    {"Ground Shoot To Ceil", 0.50f},
    {"Ground Shoot To Wall", 0.56f},
    {"Wall Shoot To Ground", 0.62f},
    {"Fall Straight From Wall To Ground", 0.68f},
    {"Wall Shoot To Ceil", 0.74f},
    {"Wall Shoot To Wall", 0.80f},
    {"Fall Straight From Ceil To Ground", 0.86f},
    {"Fall Tilt From Ceil To Ground", 0.92f},
    {"Fall From Ceil To Wall", 0.98f},
    {"Air Shoot To Ground", 0.44f},
    {"Air Shoot To Wall", 0.52f},
    {"Air Shoot To Ceil", 0.58f},
    {"Before Wall Landing From Ground", 0.26f},
    {"Before Ground Landing From Wall", 0.28f},
    {"Before Wall Landing From Wall", 0.30f},
    {"Before Ground Landing From Ceil", 0.32f},
    {"Before Wall Landing From Ceil", 0.34f},
    {"Before Ground Landing From Air", 0.36f},
    {"Before Wall Landing From Air", 0.38f},
    {"Before Ceil Landing From Air", 0.40f},
};

// The length of the test hero's clip of that state (0 for a state it has no clip of).
inline float Clip(std::string_view name) {
    auto starts = [&](std::string_view p) { return name.substr(0, p.size()) == p; };
    auto ends = [&](std::string_view p) { return name.size() >= p.size() && name.substr(name.size() - p.size()) == p; };
    for (const ClipLength& c : kFirstAndWindUpClips)
        if (c.state == name) return c.seconds;
    if (ends(" Idle")) return 2;
    if (ends(" Landing")) return kLanding;
    if (starts("Fly ") || name == "Repel By Shield") return kFly;
    if (name == "Ground Jump To Ground") return kJump;
    if (starts("Attack ")) return kAttackClip;
    if (name.find(" Run ") != std::string_view::npos) return 0.5f;
    return 0;
}

// The test hero's state machine: every state the hero's routines name, with a clip of that name
// of the length Clip gives, except the states in `omit` (a missing clip counts as 0).
inline std::string HeroController(const std::vector<std::string>& omit = {}) {
    auto starts = [](std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; };
    auto ends = [](std::string_view s, std::string_view p) {
        return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
    };
    std::string clips;
    for (std::string_view name : Characters::AnimationStates::kHero) {
        if (std::find(omit.begin(), omit.end(), name) != omit.end()) continue;
        const float length = Clip(name);
        EXPECT_GT(length, 0.0f) << name << " has no length in the test hero";
        const bool loop = ends(name, " Idle") || (starts(name, "Fly ") && !ends(name, " 1")) ||
                          starts(name, "Attack ") || name.find(" Run ") != std::string_view::npos;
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
        engine::Object* danger = world->CreateObject("DangerSense", o);
        danger->setLocalPosition({0, 1.6f, 0});
        auto* sense = danger->AddComponent<Weapons::DangerSense>();
        hero = o->AddComponent<Characters::Hero>();
        hero->dangerSense = sense;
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

// Which ropes shot during a move.
enum class Rope { None, Left, Right, Both };

inline Rope operator|(Rope a, Rope b) {
    if (a == Rope::None) return b;
    if (b == Rope::None || a == b) return a;
    return Rope::Both;
}

// Frame by frame: the distinct animation states the hero went through, and when things happened.
struct MoveLog {
    std::vector<std::string> states;
    std::map<std::string, int> stateFrame;  // the frame each state first became current
    int webFrame = -1;       // first frame with a web shooting
    Vector3 webPosition;     // the hero's position in that frame
    Rope rope = Rope::None;  // the ropes that shot
    int landFrame = -1;      // the frame the move ended (not moving any more)
    int tweenFrame = -1;     // the first frame with a move tween running
    std::vector<float> flySpeeds;  // animator speed while in "Fly From Ground To Ceil 1"
    Vector3 cutPosition;     // where the hero was when a new move tween replaced the first one
    engine::Tween firstTween;
    bool sawFirst = false, cut = false;

    // Seconds from the shot until the state first showed; -1 when it never did.
    float At(const std::string& state) const {
        auto it = stateFrame.find(state);
        return it == stateFrame.end() ? -1.0f : static_cast<float>(it->second) * kFrame;
    }
    // (A flight of no length ends in the frame it starts: it is never seen running.)
    float tweenAt() const { return (tweenFrame >= 0 ? tweenFrame : landFrame) * kFrame; }
    float landAt() const { return landFrame * kFrame; }

    void Record(const Characters::Hero& h, int frame) {
        const std::string& s = h.CurrentAnimationState();
        if (states.empty() || states.back() != s) states.push_back(s);
        stateFrame.emplace(s, frame);
        if (h.webRopeLeft->isShooting()) rope = rope | Rope::Left;
        if (h.webRopeRight->isShooting()) rope = rope | Rope::Right;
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

// When a run of consecutive waits of these lengths ends, from the shot: each wait ends in the
// first frame whose time reaches it, and the next one starts there.
inline float After(std::initializer_list<float> waits) {
    double t = 0;
    for (float w : waits) t = std::ceil((t + w) / kFrame - 1e-3) * kFrame;
    return static_cast<float>(t);
}

// What a move's timeline must show, in seconds from the shot (-1: never): when the move tween
// starts, when the fly state first shows, how long before the landing the wind-up state shows,
// and which ropes shot.
struct Timeline {
    float flight = 0;
    float fly = -1;
    float windUpLead = -1;
    Rope rope = Rope::None;
    float land = -1;  // when he lands (-1: not checked)
};

// The times are given as After() them.
inline void ExpectTimeline(const MoveLog& m, const std::string& fly, const std::string& windUp, const Timeline& t) {
    constexpr float tolerance = 0.5f * kFrame;
    EXPECT_NEAR(m.tweenAt(), t.flight, tolerance) << "the flight's start";
    if (t.fly < 0) {
        EXPECT_LT(m.At(fly), 0.0f) << fly << " shows, and no fly state should";
    } else {
        EXPECT_NEAR(m.At(fly), t.fly, tolerance) << fly << "'s start";
    }
    if (t.windUpLead < 0) {
        EXPECT_LT(m.At(windUp), 0.0f) << windUp << " shows, and no wind-up should";
    } else {
        ASSERT_GE(m.At(windUp), 0.0f) << windUp << " never shows";
        // Its wait ends on a frame and the flight's tween steps in the frame it starts: up to two
        // frames shorter.
        const float lead = m.landAt() - m.At(windUp);
        EXPECT_LE(lead, t.windUpLead + 0.1f * kFrame) << windUp << "'s lead before the landing";
        EXPECT_GE(lead, t.windUpLead - 2.1f * kFrame) << windUp << "'s lead before the landing";
    }
    EXPECT_EQ(static_cast<int>(m.rope), static_cast<int>(t.rope)) << "the ropes (0 none, 1 left, 2 right, 3 both)";
    // The flight's tween steps in the frame it starts and ends on a whole frame.
    if (t.land >= 0) {
        EXPECT_NEAR(m.landAt(), t.land, 1.1f * kFrame) << "the landing";
    }
}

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
