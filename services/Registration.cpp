/*
 * Adds the three service components to the caller's registry; a further kind needs its own Add
 * line here.
 */
#include "services/Registration.h"

#include "platform/content.h"
#include "services/AdsManager.h"
#include "services/AnalyticsController.h"
#include "services/RemoteConfigController.h"

namespace Services {

void RegisterComponents(engine::ComponentRegistry& registry) {
    registry.Add<AdsManager>();
    registry.Add<AnalyticsController>();
    registry.Add<RemoteConfigController>();
}

}  // namespace Services
