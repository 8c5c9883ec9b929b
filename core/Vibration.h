// Makes the device vibrate for a number of milliseconds, only while vibration is switched on in
// the saved record. The device is the world's (engine::Device); a world without one vibrates
// nothing.
#pragma once

#include "platform/world.h"

namespace Utils {

class Vibration final {
public:
    static void Vibrate(engine::World& world, long milliseconds);
};

}  // namespace Utils
