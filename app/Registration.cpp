/*
 * Passes one component registry to the registration function of each module in turn, so that a
 * single call fills it. The registry belongs to the caller, and nothing is kept here between
 * calls.
 */
#include "app/Registration.h"

#include "blocks/Registration.h"
#include "characters/Registration.h"
#include "core/Registration.h"
#include "core/flow/Registration.h"
#include "platform/Registration.h"
#include "services/Registration.h"
#include "ui/Registration.h"
#include "weapons/Registration.h"

void RegisterAllComponents(engine::ComponentRegistry& registry) {
    engine::RegisterComponents(registry);
    Managers::RegisterComponents(registry);
    Managers::RegisterFlowComponents(registry);
    Characters::RegisterComponents(registry);
    Weapons::RegisterComponents(registry);
    Blocks::RegisterComponents(registry);
    Ui::RegisterComponents(registry);
    Services::RegisterComponents(registry);
}
