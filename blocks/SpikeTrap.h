// A row of spikes over a deadly trigger.
#pragma once

#include "blocks/Trap.h"

namespace Blocks {

class SpikeTrap final : public Trap {
    ENGINE_COMPONENT(SpikeTrap)
};

}  // namespace Blocks
