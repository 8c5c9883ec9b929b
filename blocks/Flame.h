// A flame trap: fire (a particle effect of the template) over a deadly trigger.
#pragma once

#include "blocks/Trap.h"

namespace Blocks {

class Flame final : public Trap {
    ENGINE_COMPONENT(Flame)
};

}  // namespace Blocks
