// One small physics scene for the tests: a floor, boxes, a kinematic mover and triggers,
// with listeners that write every event into a journal as "<receiver>:<event>:<other>".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/physics.h"
#include "platform/world.h"

namespace physics_test {

using namespace engine;

// Sets up a world with physics and fills it with boxes and spheres whose recorders write the
// events they hear into one journal shared by the scene. A test places objects, advances time by
// frames or by a fixed step, then compares the journal or searches it for a line. Handlers hooked
// into a recorder can change the scene in the middle of event delivery.
class Recorder final : public Component {
    ENGINE_COMPONENT(Recorder)
public:
    std::vector<std::string>* journal = nullptr;
    std::function<void(Collider&)> onTrigger;
    std::vector<ContactPoint> lastContacts;
    Vector3 lastRelativeVelocity;
    void note(const char* what, const Collider& other) {
        // A recorder without a journal stays silent, so one added by hand must be given the
        // pointer.
        if (journal) journal->push_back(object().name() + ":" + what + ":" + other.object().name());
    }
    void OnTriggerEnter(Collider& other) override {
        note("TriggerEnter", other);
        // Runs after the line is written, so the event stays in the journal even if the handler
        // disables or destroys a collider.
        if (onTrigger) onTrigger(other);
    }
    void OnTriggerExit(Collider& other) override { note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        lastContacts = c.contacts;
        lastRelativeVelocity = c.relativeVelocity;
        note("CollisionEnter", *c.collider);
    }
    void OnCollisionExit(const Collision& c) override { note("CollisionExit", *c.collider); }
};

enum class Body { None, Kinematic, Dynamic };

constexpr float kFrame = 1.0f / 60.0f;

struct Scene {
    std::vector<std::string> journal;  // outlives the world
    World world;
    Physics* physics;

    Scene() { physics = world.AddSystem<Physics>(world); }

    // A box object with a collider, an optional body and a recorder.
    Object* box(const std::string& name, Vector3 pos, Vector3 size, Body body = Body::None, bool trigger = false,
                bool gravity = true) {
        Object* o = world.CreateObject(name);
        o->setPosition(pos);
        if (body != Body::None) {
            auto* rb = o->AddComponent<Rigidbody>();
            rb->setIsKinematic(body == Body::Kinematic);
            rb->setUseGravity(gravity);
        }
        auto* c = o->AddComponent<BoxCollider>();
        c->setSize(size);
        c->setIsTrigger(trigger);
        // The recorder keeps the address of this member, so the Scene must stay where it is while
        // its world lives.
        o->AddComponent<Recorder>()->journal = &journal;
        return o;
    }
    Object* sphere(const std::string& name, Vector3 pos, float radius, Body body = Body::None, bool trigger = false) {
        Object* o = world.CreateObject(name);
        o->setPosition(pos);
        if (body != Body::None) {
            auto* rb = o->AddComponent<Rigidbody>();
            rb->setIsKinematic(body == Body::Kinematic);
            // Unlike box, there is no gravity choice here: a dynamic sphere does not fall by
            // itself.
            rb->setUseGravity(false);
        }
        auto* c = o->AddComponent<SphereCollider>();
        c->setRadius(radius);
        c->setIsTrigger(trigger);
        o->AddComponent<Recorder>()->journal = &journal;
        return o;
    }
    // The top face lies at y = 0 (-0.5 + 1 / 2), so a unit box at rest has its centre at 0.5.
    Object* floor() { return box("Floor", {0, -0.5f, 0}, {20, 1, 20}); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    // Frames until at least one fixed step has run.
    void step() {
        // A single frame may run no fixed step, hence the loop on the counter. Time must be
        // running, or the loop does not end.
        const int64_t before = physics->stepCount();
        while (physics->stepCount() == before) world.Frame(kFrame);
    }
    // Matches a whole line anywhere in the journal; it says nothing about order or repeats.
    bool logged(const std::string& line) const {
        for (auto& l : journal)
            if (l == line) return true;
        return false;
    }
};

}  // namespace physics_test
