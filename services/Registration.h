// Registers the component kinds of the ad, analytics and remote-configuration wrappers, so content can name them.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Services {
void RegisterComponents(engine::ComponentRegistry& registry);
}
