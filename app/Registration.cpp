#include "app/Registration.h"

#include "platform/content.h"

void RegisterAllComponents(engine::ComponentRegistry& registry) { (void)registry; }
