// The logical screen the game sees: its size in pixels (set by --screen WxH, 1080x1920 by
// default). Pointer positions, the 2D overlay and the camera's screen points all use it, with
// the origin at the bottom-left and y up, whatever the size of the window showing it.
#pragma once

#include "platform/world.h"

namespace engine {

class Screen final : public System {
public:
    Screen() = default;
    Screen(int w, int h) : width(w), height(h) {}
    int width = 1080;
    int height = 1920;
    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }

    // The world's screen; a world without one gets the default size on first use.
    static Screen& Of(World& world) {
        if (auto* s = world.system<Screen>()) return *s;
        return *world.AddSystem<Screen>();
    }
};

}  // namespace engine
