// The window of the game and the media systems behind it. Window::Open installs, on the world,
// the Screen, Input (with a picker that raycasts through Physics for drags), Audio, MaterialLibrary
// and Overlay2D systems, and in a window the render system; headless it installs the same systems
// without a device (silent audio, nothing drawn). Open it before the interface is installed, so
// that Input samples the pointer before the interface reads it in each frame.
//
// The main loop, per frame:
//     if (!window->PumpEvents()) break;   // window events -> Input queue; false once closed
//     world.Frame(window->FrameDelta());  // 1/60 headless; the real clock (at most 0.1 s) in a window
//     window->Present();                  // shows the frame drawn in World::Frame's Draw step
// and at exit: window->WriteScreenshot(file, error) for --screenshot.
//
// Focus loss or minimising sends World::SendApplicationPause(true) and releases a held pointer;
// coming back sends SendApplicationPause(false).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/world.h"

namespace engine {

struct MediaSettings {
    bool headless = false;
    int screenWidth = 1080;  // the logical screen the game sees (--screen WxH)
    int screenHeight = 1920;
    int windowWidth = 540;   // the window's first size; it is resizable
    int windowHeight = 960;
    std::string title = "Tether";
    // Swap with the display's refresh where the driver allows it; whether or not it does, a window
    // sleeps out what is left of each frame so it runs no faster than time().targetFrameRate
    // (none when that is 0 or below: the benchmarks run uncapped).
    bool vsync = true;
    // Multisample anti-aliasing, samples per pixel (1: none), in the window and offscreen alike.
    // 0: chosen for the renderer found: 4 on a GPU, and on a software rasteriser none in the
    // window (there it would cost the frame rate: 4 samples are 4 times the shading) but 4 in a
    // frame kept for a screenshot.
    int msaaSamples = 0;
    // Keep the drawn frame offscreen so it can be read back (--screenshot). Without it the
    // frame is drawn straight into the window and nothing is copied.
    bool keepFrameCopy = true;
    bool audio = true;       // false: silent even in a window
    // Draw into an offscreen buffer of the screen's size and show no window (tests, benchmark).
    bool hidden = false;
    // Wait for the GPU at the end of each Draw so lastDrawMilliseconds() holds the whole drawing
    // (the benchmark); otherwise drawing overlaps the next frame's work.
    bool timeDrawing = false;
};

class WindowBackend;

class Window {
public:
    // Opens the window (or the headless stand-in) and installs the media systems on the world.
    // nullptr with a one-line reason when there is no display or no OpenGL 3.3.
    static std::unique_ptr<Window> Open(World& world, const MediaSettings& settings, std::string& error);
    ~Window();

    bool PumpEvents();
    float FrameDelta();
    void Present();
    // PNG (RGB) of the last drawn frame; false with a reason when there is none (headless).
    bool WriteScreenshot(const std::string& path, std::string& error);
    // The last drawn frame as RGB rows from the top; false when nothing was drawn.
    bool ReadPixels(std::vector<unsigned char>& rgb, int& width, int& height);
    bool headless() const;
    // The drawable size in pixels (the screen size when hidden or headless).
    int drawableWidth() const;
    int drawableHeight() const;
    // Changes the drawn size of a hidden window (benchmarks render at full resolution).
    void ResizeDrawable(int width, int height);
    // Milliseconds of the last frame's drawing (the render system's Draw), for the benchmark.
    double lastDrawMilliseconds() const;
    // Draw calls of the 3D world in the last frame, and the anti-aliasing in use (benchmark).
    int lastDrawCalls() const;
    int msaaSamples() const;

private:
    explicit Window(std::unique_ptr<WindowBackend> b);
    std::unique_ptr<WindowBackend> _backend;
};

}  // namespace engine
