// Registers the component kinds of the hero, the aim controller, the enemy kinds and their body parts, so content can name them.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Characters {
void RegisterComponents(engine::ComponentRegistry& registry);
}
