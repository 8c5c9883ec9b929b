// Registers every component class that content may name.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterAllComponents(engine::ComponentRegistry& registry);
