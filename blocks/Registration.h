// Registers the component kinds of the level blocks and traps ("Blocks.Button" and "Blocks.Saw" in content: the plain names are taken), so content can name them.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Blocks {
void RegisterComponents(engine::ComponentRegistry& registry);
}
