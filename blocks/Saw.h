// The level's saw blade (the saw toilet's prop is another class): a deadly trigger whose spin
// comes from a rotator on the template.
#pragma once

#include "blocks/Trap.h"

namespace Blocks {

class Saw final : public Trap {
    BLOCKS_COMPONENT_NAMED(Saw, "Blocks.Saw")
public:
    std::string_view deathCause() const override { return "saw"; }
};

}  // namespace Blocks
