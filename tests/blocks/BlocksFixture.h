// A small room for the block tests: physics, the shipped sound manager (so the effects played can
// be read back from the audio log), templates placed from content/Blocks, and characters built in
// code: a kinematic capsule tagged "Player" or "Enemy" carrying a Hero or an Enemy.
#pragma once

#include "support/stand_in_body.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Registration.h"
#include "characters/Enemy.h"
#include "support/StandingEnemy.h"
#include "characters/Hero.h"
#include "core/GlobalVariable.h"
#include "core/SoundManager.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/world.h"

namespace blockstest {

using engine::Vector3;
constexpr float kFrame = 1.0f / 60.0f;

class BlockRoom : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents(w.content().registry());
        w.content().setRoot(TETHER_CONTENT_DIR);
        physics = w.AddSystem<engine::Physics>(w);
        Place("Managers/SoundManager");
    }
    void TearDown() override {
        for (auto& e : w.content().takeErrors()) ADD_FAILURE() << e.text();
    }

    engine::Object* Place(const char* resource, Vector3 at = {}, engine::Object* parent = nullptr) {
        engine::Object* source = w.content().Load(resource);
        EXPECT_NE(source, nullptr) << resource;
        if (!source) return nullptr;
        engine::Object* o = w.Instantiate(*source, parent);
        o->setPosition(at);
        return o;
    }
    engine::Object* Wall(const std::string& name, Vector3 centre, Vector3 size) {
        engine::Object* o = w.CreateObject(name);
        o->setLayer(w.content().layers().NameToLayer("Wall"));
        o->setPosition(centre);
        o->AddComponent<engine::BoxCollider>()->setSize(size);
        return o;
    }
    // A kinematic stand-in moved by the test: feet at `feet`, 1.3 tall.
    engine::Object* Body(const std::string& name, const std::string& tag, Vector3 feet) {
        return testsupport::StandInBody(w, name, tag, feet);
    }
    Characters::Enemy* MakeEnemy(const std::string& name, Vector3 feet, EnemyType type = EnemyType::Baton) {
        auto* e = Body(name, "Enemy", feet)->AddComponent<testsupport::StandingEnemy>();
        e->Type = type;
        return e;
    }
    Characters::Hero* MakeHero(Vector3 feet) { return Body("Hero", "Player", feet)->AddComponent<Characters::Hero>(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) w.Frame(kFrame);
    }
    // Runs frames until `seconds` of game time have passed.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / (kFrame * w.time().timeScale) + 0.5f)); }
    // Moves an object in steps of `step` for n frames (a kinematic walk).
    void Walk(engine::Object* o, Vector3 step, int n) {
        for (int i = 0; i < n; ++i) {
            o->setPosition(o->position() + step);
            Frames(1);
        }
    }
    int Played(const std::string& clip) {
        int n = 0;
        for (auto& e : engine::Audio::Of(w).log())
            if (e.kind == engine::AudioEvent::OneShot && e.clip == clip) ++n;
        return n;
    }
    std::vector<std::string> ValidationErrors(engine::Object& root) {
        std::vector<std::string> out;
        root.visitDepthFirst(true, [&](const engine::Object& o) {
            for (size_t i = 0; i < o.componentCount(); ++i) {
                engine::Validation v;
                v.where = o.path();
                o.component(i)->Validate(v);
                out.insert(out.end(), v.errors.begin(), v.errors.end());
            }
            return true;
        });
        return out;
    }

    engine::World w;
    engine::Physics* physics = nullptr;
};

// Lines of the capture that contain `text`.
inline int Logged(const engine::LogCapture& log, const std::string& text) {
    int n = 0;
    for (auto& l : log.lines())
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

inline bool Near(Vector3 a, Vector3 b, float tolerance = 1e-3f) { return (a - b).magnitude() <= tolerance; }

}  // namespace blockstest
