// The SDL2 window with an OpenGL 3.3 core context: events to the Input queue, the real clock,
// and the render system's frame shown letterboxed at the logical screen's aspect.
#include <SDL.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio.h"
#include "platform/audio/backends.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render/gl_device.h"
#include "platform/render/render_system.h"
#include "platform/screen.h"
#include "platform/window/window_backend.h"

namespace engine {

namespace {

struct Viewport {
    int x = 0, y = 0, w = 1, h = 1;
};

// The largest rectangle of the screen's aspect inside a w x h area, centred.
Viewport fit(int w, int h, float aspect) {
    Viewport v;
    if (w <= 0 || h <= 0) return v;
    if (static_cast<float>(w) / static_cast<float>(h) > aspect) {
        v.h = h;
        v.w = std::max(1, static_cast<int>(static_cast<float>(h) * aspect + 0.5f));
    } else {
        v.w = w;
        v.h = std::max(1, static_cast<int>(static_cast<float>(w) / aspect + 0.5f));
    }
    v.x = (w - v.w) / 2;
    v.y = (h - v.h) / 2;
    return v;
}

class SdlBackend final : public WindowBackend {
public:
    SdlBackend(World& world, const MediaSettings& s) : _world(world), _settings(s) {}

    bool open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display: ") + SDL_GetError();
            return false;
        }
        _device = std::make_shared<GlDevice>();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // Drawing straight into the window needs its depth, stencil and samples there; otherwise
        // the offscreen frame has them and the window only shows it.
        _direct = !_settings.keepFrameCopy && !_settings.hidden;
        int samples = _settings.msaaSamples;
        if (samples <= 0) {
            samples = _direct && softwareRenderer() ? 1 : 4;
        }
        samples = std::max(1, samples);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, _direct ? 24 : 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, _direct ? 8 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, _direct && samples > 1 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, _direct && samples > 1 ? samples : 0);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (_settings.hidden) flags |= SDL_WINDOW_HIDDEN;
        auto create = [&] {
            return SDL_CreateWindow(_settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, _settings.windowWidth), std::max(1, _settings.windowHeight), flags);
        };
        _device->window = create();
        if (!_device->window && _direct && samples > 1) {
            // No multisampled window here: one without samples.
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
            _device->window = create();
        }
        if (!_device->window) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        _device->context = SDL_GL_CreateContext(_device->window);
        if (!_device->context) {
            error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
            return false;
        }
        SDL_GL_SetSwapInterval(_settings.vsync && !_settings.hidden ? 1 : 0);
        // A render system that fails to start draws nothing; Open reports the failure.
        _render = _world.AddSystem<RenderSystem>(_world, _device);
        _render->setWaitForGpu(_settings.timeDrawing);
        if (!_render->Init(error)) return false;
        _render->setDirect(_direct);
        if (_direct) {
            int got = 0;
            SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got);
            _samples = std::max(1, got);
        } else {
            _render->setSamples(samples);
            _samples = _render->samples();
        }
        return true;
    }

    // Whether the OpenGL renderer here draws on the CPU (Mesa's llvmpipe and softpipe): asked of
    // a throwaway hidden window, since the window's samples are fixed when it is made.
    static bool softwareRenderer() {
        SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!probe) return false;
        bool software = false;
        if (SDL_GLContext ctx = SDL_GL_CreateContext(probe)) {
            const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            const std::string r = name ? name : "";
            software = r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos ||
                       r.find("Software") != std::string::npos;
            SDL_GL_DeleteContext(ctx);
        }
        SDL_DestroyWindow(probe);
        return software;
    }

    bool PumpEvents() override {
        SDL_Event e;
        Input& in = Input::Of(_world);
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    _quit = true;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                        in.FocusLost();
                        setPaused(true);
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                               e.window.event == SDL_WINDOWEVENT_RESTORED) {
                        setPaused(false);
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) in.Press(toScreen(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT) in.Release(toScreen(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    in.Move(toScreen(e.motion.x, e.motion.y));
                    break;
                default:
                    break;
            }
        }
        updateTarget();
        return !_quit;
    }

    float FrameDelta() override {
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = 1.0f / 60.0f;
        if (_last) dt = static_cast<float>(static_cast<double>(now - _last) / static_cast<double>(SDL_GetPerformanceFrequency()));
        _last = now;
        return std::clamp(dt, 0.0f, 0.1f);
    }

    void Present() override {
        if (_settings.hidden) return;
        if (_render->hasFrame()) show();
        pace();
    }

    void show() {
        _device->makeCurrent();
        if (!_direct) {
            int dw = 0, dh = 0;
            SDL_GL_GetDrawableSize(_device->window, &dw, &dh);
            Viewport v = fit(dw, dh, Screen::Of(_world).aspect());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glViewport(0, 0, dw, dh);
            glDisable(GL_SCISSOR_TEST);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, _render->framebuffer());
            glBlitFramebuffer(0, 0, _render->targetWidth(), _render->targetHeight(), v.x, v.y, v.x + v.w, v.y + v.h,
                              GL_COLOR_BUFFER_BIT, GL_LINEAR);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        }
        SDL_GL_SwapWindow(_device->window);
    }

    // Sleeps out the rest of the frame at the target rate. With a working swap interval the swap
    // has already waited and this sleeps next to nothing; under Xvfb (no swap interval) it is
    // what keeps the game from burning every core.
    void pace() {
        const int target = _world.time().targetFrameRate;
        if (target <= 0) return;
        using Clock = std::chrono::steady_clock;
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
        const Clock::time_point now = Clock::now();
        // After a stall (a load, a dragged window) start counting again rather than racing to catch up.
        if (_nextFrame == Clock::time_point{} || now - _nextFrame > period) _nextFrame = now;
        _nextFrame += period;
        if (_nextFrame > now) std::this_thread::sleep_until(_nextFrame);
    }

    bool ReadPixels(std::vector<unsigned char>& rgb, int& w, int& h) override { return _render->ReadPixels(rgb, w, h); }
    bool headless() const override { return false; }
    int drawableWidth() const override { return _render->targetWidth(); }
    int drawableHeight() const override { return _render->targetHeight(); }
    void ResizeDrawable(int w, int h) override {
        _fixedTarget = true;
        _render->setTargetSize(w, h);
    }
    double lastDrawMilliseconds() const override { return _render->lastDrawMilliseconds(); }
    int lastDrawCalls() const override { return _render->lastDrawCalls(); }
    int msaaSamples() const override { return _samples; }

    void updateTarget() {
        if (_fixedTarget) return;
        Screen& s = Screen::Of(_world);
        if (_settings.hidden) {
            _render->setTargetSize(s.width, s.height);
            return;
        }
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(_device->window, &dw, &dh);
        Viewport v = fit(dw, dh, s.aspect());
        if (_direct) _render->setTargetRect(v.x, v.y, v.w, v.h);
        else _render->setTargetSize(v.w, v.h);
    }

private:
    // Window points (top-left origin) to logical screen pixels (bottom-left origin, y up).
    Vector2 toScreen(int x, int y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(_device->window, &ww, &wh);
        Screen& s = Screen::Of(_world);
        Viewport v = fit(ww, wh, s.aspect());
        float fx = (static_cast<float>(x - v.x) + 0.5f) / static_cast<float>(v.w);
        float fy = (static_cast<float>(y - v.y) + 0.5f) / static_cast<float>(v.h);
        return {std::clamp(fx, 0.0f, 1.0f) * static_cast<float>(s.width),
                (1.0f - std::clamp(fy, 0.0f, 1.0f)) * static_cast<float>(s.height)};
    }
    void setPaused(bool p) {
        if (p == _paused) return;
        _paused = p;
        _world.SendApplicationPause(p);
    }

    World& _world;
    MediaSettings _settings;
    std::shared_ptr<GlDevice> _device;
    RenderSystem* _render = nullptr;
    Uint64 _last = 0;
    bool _quit = false;
    bool _paused = false;
    bool _fixedTarget = false;
    bool _direct = false;
    int _samples = 1;
    std::chrono::steady_clock::time_point _nextFrame{};
};

// Whether opening a sound device is worth trying: without a sound card or sound server, ALSA
// would fill the terminal with errors before failing.
bool audioDeviceLikely() {
    if (const char* d = std::getenv("SDL_AUDIODRIVER"); d && *d) return true;
    std::error_code ec;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
        std::filesystem::path r(run);
        if (std::filesystem::exists(r / "pulse" / "native", ec) || std::filesystem::exists(r / "pipewire-0", ec))
            return true;
    }
    if (std::getenv("PULSE_SERVER")) return true;
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    if (!cards || !std::getline(cards, first)) return false;
    return first.find("no soundcards") == std::string::npos;
}

}  // namespace

std::unique_ptr<WindowBackend> MakeSdlBackend(World& world, const MediaSettings& s, std::string& error) {
    // Without a display SDL would fail slowly or pick a driver with no OpenGL; say so plainly.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    bool offscreen = driver && std::string(driver) == "offscreen";
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!offscreen && (!display || !*display) && (!wayland || !*wayland)) {
        error = "no display (DISPLAY is not set); run with --headless or under a display";
        return nullptr;
    }
    auto b = std::make_unique<SdlBackend>(world, s);
    if (!b->open(error)) return nullptr;
    if (s.audio && !audioDeviceLikely()) {
        Log::Info("no sound card or sound server found; sound is off");
    } else if (s.audio) {
        std::string audioError;
        if (auto mixer = MakeMixerBackend(audioError)) Audio::Of(world).setBackend(std::move(mixer));
        else Log::Warning(audioError + "; sound is off");
    }
    b->updateTarget();
    return b;
}

}  // namespace engine
