// A ragdoll bone of a character: the designers put it on every bone that carries a collider and
// a rigid body; the owner fills `character` when it sets up its ragdoll.
#pragma once

#include "platform/scene.h"

namespace Characters {

class Character;

class BodyPart final : public engine::Component {
    ENGINE_COMPONENT(BodyPart)
public:
    engine::Ref<Character> character;
};

}  // namespace Characters
