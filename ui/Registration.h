// Registers the component kinds of the screen panels and their widgets, so content can name them.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Ui {
void RegisterComponents(engine::ComponentRegistry& registry);
}
