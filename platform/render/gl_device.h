// The SDL window and its OpenGL context, shared by the window and the render system so that
// whichever goes last closes them (internal to the platform).
#pragma once

#include <SDL.h>

namespace engine {

struct GlDevice {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GlDevice() = default;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;
    ~GlDevice() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void makeCurrent() const {
        if (window && context) SDL_GL_MakeCurrent(window, context);
    }
};

}  // namespace engine
