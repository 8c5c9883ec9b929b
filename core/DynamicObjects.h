// Marks the root under which a level's designers put the hero, the enemies and everything that
// moves, breaks or gets killed. The level keeps this root as an inactive template and plays a
// copy of it, created directly under the level object with the template's local placement.
#pragma once

#include "platform/scene.h"

namespace Managers {

class DynamicObjects final : public engine::Component {
    ENGINE_COMPONENT(DynamicObjects)
};

}  // namespace Managers
