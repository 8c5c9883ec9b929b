/*
 * Passes a vibration request to the world's device unless the saved record has vibration off.
 */
#include "core/Vibration.h"

#include <climits>

#include "core/GlobalVariable.h"
#include "platform/device.h"

namespace Utils {

void Vibration::Vibrate(engine::World& world, long milliseconds) {
    if (!GlobalVariable::Of(world).GameData.VibrateEnable) return;
    if (auto* device = world.system<engine::Device>()) {
        // The cast alone could garble a duration beyond int's range.
        if (milliseconds > INT_MAX) milliseconds = INT_MAX;
        device->Vibrate(static_cast<int>(milliseconds));
    }
}

}  // namespace Utils
