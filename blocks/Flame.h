// A flame trap: fire (a particle effect of the template) over a deadly trigger.
#pragma once

#include "blocks/Trap.h"

namespace Blocks {

class Flame final : public Trap {
    ENGINE_COMPONENT(Flame)
public:
    std::string_view deathCause() const override { return "flame"; }
};

}  // namespace Blocks
