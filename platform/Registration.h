// Registers the component kinds of the engine components: animation, look-at, interface widgets, renderers, physics, camera rig, audio, so content can name them.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine {
void RegisterComponents(engine::ComponentRegistry& registry);
}
