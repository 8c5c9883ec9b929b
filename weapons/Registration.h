// Registers the component kinds of the enemy props, labels, web ropes and the danger indicator, so content can name them.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Weapons {
void RegisterComponents(engine::ComponentRegistry& registry);
}
