// A row of spikes over a deadly trigger.
#pragma once

#include "blocks/Trap.h"

namespace Blocks {

class SpikeTrap final : public Trap {
    ENGINE_COMPONENT(SpikeTrap)
public:
    std::string_view deathCause() const override { return "spikes"; }
};

}  // namespace Blocks
