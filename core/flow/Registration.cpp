/*
 * Adds the flow's component classes to the registry it is given, one Add call per class; a new
 * flow component needs its own line here.
 */
#include "core/flow/Registration.h"

#include "core/flow/CharacterManager.h"
#include "core/flow/GameManager.h"
#include "core/flow/Level.h"
#include "core/flow/LevelManager.h"
#include "core/flow/LoadingManager.h"
#include "platform/content.h"

namespace Managers {

void RegisterFlowComponents(engine::ComponentRegistry& registry) {
    registry.Add<Managers::CharacterManager>();
    registry.Add<Managers::GameManager>();
    registry.Add<Managers::Level>();
    registry.Add<Managers::LevelManager>();
    registry.Add<Managers::LoadingManager>();
}

}  // namespace Managers
