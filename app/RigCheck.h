// The rig check of the content check: every state that a character kind's routines play or
// wait on must be a state of that kind's rig with a clip of the same name.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

// One kind's requirement: the rig template (resource path) and the states its routines name.
struct RigStates {
    std::string_view kind;
    std::string_view rig;
    std::span<const std::string_view> states;
};

// The shipped kinds: the finished character templates where they exist, else the bare rigs under
// content/Characters/Rigs/.
std::span<const RigStates> ShippedRigStates();

// One error line per missing rig, missing animator and state without its clip, each naming the
// rig file, the kind and the state. Empty when all is sound.
std::vector<std::string> CheckRigStates(engine::World& world, std::span<const RigStates> rigs);
std::vector<std::string> CheckRigStates(engine::World& world);
