// Frames per second of the busiest shipped level in a real window under Xvfb (on Mesa's
// software renderer there), uncapped, while its solution plays: at 1080x1920 and at the shipped
// window size, with the split between the game's CPU side (events, the world's frame and the
// issuing of its draws, which waits whenever the rasteriser has to catch up) and present (the
// rasteriser finishing the frame, and the swap), and every draw call of the frame counted.
// Beside each, in the same run, the ceiling: a bare program that clears a window of the same
// size, multisampling and renderer threads and draws one full-screen textured quad a frame,
// which is as fast as this renderer shows anything. Target: the game at 0.8 of the ceiling or
// more, at both sizes. Without a display it re-runs itself under xvfb-run; the renderer's
// thread count is printed with the figures.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <unistd.h>

#include "bench/level_runs.h"
#include "platform/window.h"

using namespace levelbench;

namespace {

struct Figures {
    double fps = 0, cpuMs = 0, drawMs = 0, presentMs = 0;
    int drawCalls = 0, samples = 1;
    bool ok = false;
};

// Plays the solution for `settle` frames (the level starts and the first shot flies), then
// measures the next `frames` frames of it (at most six seconds of them).
Figures Measure(int level, int width, int height, int samples, int settle, int frames) {
    Figures f;
    DataDir data;
    Options o = LevelOptions(level, false, data);
    o.msaaSamples = samples;
    o.windowWidth = width;
    o.windowHeight = height;
    App app(o);
    if (app.Start() >= 0) return f;
    for (int i = 0; i < settle; ++i)
        if (!app.Step()) return f;
    // Uncapped from here (the loading screen sets the game's 60).
    app.world().time().targetFrameRate = 0;
    std::vector<double> cpu, draw, present, whole;
    const auto start = Clock::now();
    for (int i = 0; i < frames && Seconds(start, Clock::now()) < 6.0; ++i) {
        if (!app.Step()) break;
        cpu.push_back(app.lastCpuSeconds() * 1e3);
        draw.push_back(app.window()->lastDrawMilliseconds());
        present.push_back(app.lastPresentSeconds() * 1e3);
        whole.push_back((app.lastCpuSeconds() + app.lastPresentSeconds()) * 1e3);
    }
    if (whole.empty()) return f;
    f.cpuMs = Median(cpu);
    f.drawMs = Median(draw);
    f.presentMs = Median(present);
    f.fps = 1000.0 / Median(whole);
    f.drawCalls = app.window()->lastDrawCalls();
    f.samples = app.window()->msaaSamples();
    f.ok = true;
    return f;
}

// The ceiling: a window like the game's (OpenGL 3.3 core, depth and stencil, the same samples,
// no swap interval), cleared and covered by one textured quad each frame; frames per second over
// `seconds`.
double Ceiling(int width, int height, int samples, double seconds) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
    SDL_Window* win = SDL_CreateWindow("ceiling", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_OPENGL);
    if (!win) return 0;
    SDL_GLContext ctx = SDL_GL_CreateContext(win);
    double fps = 0;
    if (ctx) {
        SDL_GL_SetSwapInterval(0);
        const char* vs = "#version 330 core\nlayout(location=0) in vec2 p; out vec2 uv;\n"
                         "void main(){ uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.5, 1); }";
        const char* fs = "#version 330 core\nin vec2 uv; uniform sampler2D t; out vec4 c;\n"
                         "void main(){ c = texture(t, uv); }";
        auto shader = [](GLenum kind, const char* src) {
            GLuint sh = glCreateShader(kind);
            glShaderSource(sh, 1, &src, nullptr);
            glCompileShader(sh);
            return sh;
        };
        GLuint prog = glCreateProgram();
        glAttachShader(prog, shader(GL_VERTEX_SHADER, vs));
        glAttachShader(prog, shader(GL_FRAGMENT_SHADER, fs));
        glLinkProgram(prog);
        std::vector<unsigned char> texels(256 * 256 * 4);
        for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<unsigned char>((i * 37) & 0xff);
        GLuint tex = 0;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
        GLuint vao = 0, vbo = 0;
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glUseProgram(prog);
        glViewport(0, 0, width, height);
        glEnable(GL_DEPTH_TEST);
        int frames = 0;
        const auto start = Clock::now();
        while (Seconds(start, Clock::now()) < seconds) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            glClearColor(0.2f, 0.3f, 0.4f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            glDrawArrays(GL_TRIANGLES, 0, 6);
            SDL_GL_SwapWindow(win);
            ++frames;
        }
        fps = frames / Seconds(start, Clock::now());
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        glDeleteTextures(1, &tex);
        glDeleteProgram(prog);
        SDL_GL_DeleteContext(ctx);
    }
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fps;
}

}  // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !std::getenv("TETHER_BENCH_CHILD")) {
        // Re-run under a virtual display large enough for a 1080x1920 window.
        std::string cmd = "TETHER_BENCH_CHILD=1 xvfb-run -a -s '-screen 0 1200x2000x24' /proc/" +
                          std::to_string(::getpid()) + "/exe";
        for (int i = 1; i < argc; ++i) cmd += std::string(" '") + argv[i] + "'";
        int st = std::system(cmd.c_str());
        return st == 0 ? 0 : 1;
    }
    engine::Log::SetQuiet(true);
    size_t objects = 0;
    const int level = BusiestLevel(&objects);
    if (level == 0) {
        std::printf("no solved level to draw\n");
        return 1;
    }
    std::printf("render: level %d (%zu live components), %s\n", level, objects, RendererThreads().c_str());
    struct Run {
        int w, h, samples;  // samples 0: what the game picks for the renderer it finds
        const char* what;
    };
    const Run runs[] = {{1080, 1920, 0, "1080x1920"}, {540, 960, 0, "540x960 (shipped window)"},
                        {1080, 1920, 4, "1080x1920 with 4x multisampling asked for"}};
    for (const Run& r : runs) {
        Figures f = Measure(level, r.w, r.h, r.samples, 200, 600);
        if (!f.ok) {
            std::printf("render %s: no window here\n", r.what);
            continue;
        }
        // The ceiling at the same size and the samples the game ended up drawing with, measured
        // right after it, so both meet the same load.
        const double ceiling = Ceiling(r.w, r.h, f.samples, 3.0);
        std::printf("render %s: %.0f frames per second uncapped (CPU side %.2f ms, of it %.2f ms in the draw step; "
                    "present %.2f ms; %d draw calls, MSAA %dx); ceiling %.0f frames per second: %.2f of it "
                    "(target >= 0.80)\n",
                    r.what, f.fps, f.cpuMs, f.drawMs, f.presentMs, f.drawCalls, f.samples, ceiling,
                    ceiling > 0 ? f.fps / ceiling : 0.0);
    }
    return 0;
}
