// Registers the component kinds of the game flow, managers and their data assets, so content can name them.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Managers {
void RegisterComponents(engine::ComponentRegistry& registry);
}
