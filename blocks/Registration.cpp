/*
 * Adds each block and trap type to the registry, so a new kind needs its header included here and
 * its own Add line before content can name it.
 */
#include "blocks/Registration.h"

#include "blocks/BreakableBox.h"
#include "blocks/Button.h"
#include "blocks/Flame.h"
#include "blocks/Gate.h"
#include "blocks/Laser.h"
#include "blocks/MovableBlock.h"
#include "blocks/RotatableBlock.h"
#include "blocks/Saw.h"
#include "blocks/SpikeTrap.h"
#include "blocks/Wood.h"
#include "blocks/WoodenBridge.h"
#include "platform/content.h"

namespace Blocks {

void RegisterComponents(engine::ComponentRegistry& registry) {
    registry.Add<Blocks::BreakableBox>();
    registry.Add<Blocks::Button>();
    registry.Add<Blocks::Flame>();
    registry.Add<Blocks::Gate>();
    registry.Add<Blocks::Laser>();
    registry.Add<Blocks::MovableBlock>();
    registry.Add<Blocks::RotatableBlock>();
    registry.Add<Blocks::Saw>();
    // Trap itself has no line: its deathCause is pure virtual, so only kinds derived from it can
    // be created.
    registry.Add<Blocks::SpikeTrap>();
    registry.Add<Blocks::Wood>();
    registry.Add<Blocks::WoodenBridge>();
}

}  // namespace Blocks
