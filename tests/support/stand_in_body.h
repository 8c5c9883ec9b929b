// A kinematic capsule moved by the test, the size of a character (feet at `feet`, 1.3 tall),
// for fixtures that need something to touch triggers and contacts without a rig.
#pragma once

#include <string>

#include "platform/physics.h"
#include "platform/world.h"

namespace testsupport {

inline engine::Object* StandInBody(engine::World& world, const std::string& name, const std::string& tag,
                                   engine::Vector3 feet, engine::Object* parent = nullptr) {
    engine::Object* o = world.CreateObject(name, parent);
    o->setTag(tag);
    o->setPosition(feet);
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->setIsKinematic(true);
    body->setUseGravity(false);
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    capsule->setCenter({0, 0.65f, 0});
    capsule->setRadius(0.2f);
    capsule->setHeight(1.3f);
    return o;
}

}  // namespace testsupport
