// Registers the component kinds of the game flow (the game, level, loading and character
// managers and the level root), so content can name them.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Managers {
void RegisterFlowComponents(engine::ComponentRegistry& registry);
}
