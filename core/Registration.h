// Registers the component kinds of the base layer (the time, sound, camera, background and effect
// managers and the data assets), so content can name them. The flow managers register apart
// (core/flow/Registration.h).
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Managers {
void RegisterComponents(engine::ComponentRegistry& registry);
}
