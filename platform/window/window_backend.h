// What Window forwards to: the SDL window or the headless stand-in (internal to the platform).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/window.h"

namespace engine {

class WindowBackend {
public:
    virtual ~WindowBackend() = default;
    virtual bool PumpEvents() = 0;
    virtual float FrameDelta() = 0;
    virtual void Present() = 0;
    virtual bool ReadPixels(std::vector<unsigned char>& rgb, int& w, int& h) = 0;
    virtual bool headless() const = 0;
    virtual int drawableWidth() const = 0;
    virtual int drawableHeight() const = 0;
    virtual void ResizeDrawable(int w, int h) = 0;
    virtual double lastDrawMilliseconds() const = 0;
    virtual int lastDrawCalls() const { return 0; }
    virtual int msaaSamples() const { return 1; }
};

std::unique_ptr<WindowBackend> MakeHeadlessBackend(World& world, const MediaSettings& s);
// nullptr with a one-line reason when no display or no OpenGL 3.3 context is available.
std::unique_ptr<WindowBackend> MakeSdlBackend(World& world, const MediaSettings& s, std::string& error);

}  // namespace engine
