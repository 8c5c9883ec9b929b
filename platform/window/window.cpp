// Window: picks the SDL window or the headless stand-in at start-up and installs the media systems.
#include "platform/window.h"

// stb's code kept private to this file, so another part of the program may use its own copy.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/audio.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/screen.h"
#include "platform/window/window_backend.h"

namespace engine {

Window::Window(std::unique_ptr<WindowBackend> b) : _backend(std::move(b)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(World& world, const MediaSettings& s, std::string& error) {
    if (s.screenWidth <= 0 || s.screenHeight <= 0) {
        error = "screen size must be positive, got " + std::to_string(s.screenWidth) + "x" +
                std::to_string(s.screenHeight);
        return nullptr;
    }
    Screen& screen = Screen::Of(world);
    screen.width = s.screenWidth;
    screen.height = s.screenHeight;
    Input& input = Input::Of(world);
    // Drags start on the collider under the pointer; physics is looked up per press, so it may
    // be added after the window opens. Triggers and IgnoreRaycast follow the physics defaults.
    World* wp = &world;
    input.setPicker([wp](const Ray& ray) -> Object* {
        Physics* physics = wp->system<Physics>();
        RaycastHit hit;
        if (!physics || !physics->Raycast(ray.origin, ray.direction, hit)) return nullptr;
        return hit.collider ? &hit.collider->object() : nullptr;
    });
    Audio::Of(world);
    MaterialLibrary::Of(world);
    if (!world.system<Overlay2D>()) world.AddSystem<Overlay2D>();
    std::unique_ptr<WindowBackend> b =
        s.headless ? MakeHeadlessBackend(world, s) : MakeSdlBackend(world, s, error);
    if (!b) return nullptr;
    return std::unique_ptr<Window>(new Window(std::move(b)));
}

bool Window::PumpEvents() { return _backend->PumpEvents(); }
float Window::FrameDelta() { return _backend->FrameDelta(); }
void Window::Present() { _backend->Present(); }
bool Window::headless() const { return _backend->headless(); }
int Window::drawableWidth() const { return _backend->drawableWidth(); }
int Window::drawableHeight() const { return _backend->drawableHeight(); }
void Window::ResizeDrawable(int w, int h) { _backend->ResizeDrawable(w, h); }
double Window::lastDrawMilliseconds() const { return _backend->lastDrawMilliseconds(); }
int Window::lastDrawCalls() const { return _backend->lastDrawCalls(); }
int Window::msaaSamples() const { return _backend->msaaSamples(); }
bool Window::ReadPixels(std::vector<unsigned char>& rgb, int& w, int& h) { return _backend->ReadPixels(rgb, w, h); }

bool Window::WriteScreenshot(const std::string& path, std::string& error) {
    std::vector<unsigned char> rgb;
    int w = 0, h = 0;
    if (!ReadPixels(rgb, w, h)) {
        error = headless() ? "no screenshot in headless mode (nothing is drawn)" : "no frame has been drawn yet";
        return false;
    }
    if (!stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3)) {
        error = path + ": cannot write the screenshot";
        return false;
    }
    return true;
}

}  // namespace engine
