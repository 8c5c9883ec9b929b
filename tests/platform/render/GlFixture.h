// A world with the look test scene drawn offscreen (SDL's offscreen driver with OpenGL 3.3), or a
// skip when this machine can make no GL context.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/window.h"
#include "platform/world.h"

namespace render_test {

struct Pixel {
    int r = 0, g = 0, b = 0;
};

class Frame {
public:
    std::vector<unsigned char> rgb;
    int width = 0, height = 0;
    // (x, y) in pixels from the bottom-left, like screen points.
    Pixel at(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const unsigned char* p = rgb.data() + (static_cast<size_t>(height - 1 - y) * width + x) * 3;
        return {p[0], p[1], p[2]};
    }
};

// Opens a world of the given logical screen, drawn into an offscreen frame of the same size.
// realWindow: a visible window on the current display (the Xvfb smoke test).
inline std::unique_ptr<engine::Window> OpenGl(engine::World& w, int width, int height, std::string& error,
                                              bool realWindow = false) {
    if (!realWindow) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::MediaSettings s;
    s.screenWidth = width;
    s.screenHeight = height;
    s.windowWidth = width;
    s.windowHeight = height;
    s.hidden = !realWindow;
    s.audio = false;
    s.vsync = false;
    return engine::Window::Open(w, s, error);
}

inline engine::Object* LoadLookScene(engine::World& w) {
    w.content().setRoot(TETHER_CONTENT_DIR);
    RegisterAllComponents(w.content().registry());
    std::vector<engine::LoadError> errors;
    engine::Object* root =
        w.content().BuildFile(w.content().root() / "scenes" / "LookTest.json", nullptr, errors);
    for (auto& e : errors) ADD_FAILURE() << e.text();
    return root;
}

inline Frame Grab(engine::Window& win) {
    Frame f;
    EXPECT_TRUE(win.ReadPixels(f.rgb, f.width, f.height));
    return f;
}

// Screen point of a world point on the main camera, rounded to a pixel.
inline engine::Vector2 ScreenOf(engine::World& w, engine::Vector3 p) {
    engine::Vector3 s = engine::Camera::main(w)->WorldToScreenPoint(p);
    return {s.x, s.y};
}

}  // namespace render_test
