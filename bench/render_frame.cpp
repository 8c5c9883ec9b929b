// Frames per second of the busiest shipped level in a real window under Xvfb (on Mesa's
// software renderer there), uncapped, while its solution plays: at 1080x1920 and at the shipped
// window size, with the split between the game's CPU side (events, the world's frame and the
// issuing of its draws, which waits whenever the rasteriser has to catch up) and present (the
// rasteriser finishing the frame, and the swap), and every draw call of the frame counted.
// Beside each, in turns with it (half a second of each, six times, so that both meet the same
// load on a shared machine), the ceiling: a bare window of the same size, multisampling and
// renderer threads that is cleared and covered by one full-screen textured quad a frame, which
// is as fast as this renderer shows anything. Target: the game at 0.8 of the ceiling or
// more, at both sizes.
// Then the shipped window as a player has it (540x960, the game's 60 frames a second): the
// frames that came late, the game's own thread's CPU time a frame (target: under a quarter of a
// frame), the cores the whole process takes, and its resident memory from the level's first
// frame to its last (target: flat within 5 MB). Without a display it re-runs itself under
// xvfb-run; the renderer's thread count is printed with the figures.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <ctime>

#include "bench/level_runs.h"
#include "core/GameControl.h"
#include "platform/window.h"

using namespace levelbench;

namespace {

// The ceiling: a window like the game's (OpenGL 3.3 core, depth and stencil, the same samples,
// no swap interval), cleared and covered by one textured quad each frame.
class Ceiling {
public:
    Ceiling(int width, int height, int samples) : _w(width), _h(height) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
        _win = SDL_CreateWindow("ceiling", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL);
        if (!_win) return;
        _ctx = SDL_GL_CreateContext(_win);
        if (!_ctx) return;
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
        _prog = glCreateProgram();
        glAttachShader(_prog, shader(GL_VERTEX_SHADER, vs));
        glAttachShader(_prog, shader(GL_FRAGMENT_SHADER, fs));
        glLinkProgram(_prog);
        std::vector<unsigned char> texels(256 * 256 * 4);
        for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<unsigned char>((i * 37) & 0xff);
        glGenTextures(1, &_tex);
        glBindTexture(GL_TEXTURE_2D, _tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
        glGenVertexArrays(1, &_vao);
        glBindVertexArray(_vao);
        glGenBuffers(1, &_vbo);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    ~Ceiling() {
        if (_ctx) {
            SDL_GL_MakeCurrent(_win, _ctx);
            glDeleteBuffers(1, &_vbo);
            glDeleteVertexArrays(1, &_vao);
            glDeleteTextures(1, &_tex);
            glDeleteProgram(_prog);
            SDL_GL_DeleteContext(_ctx);
        }
        if (_win) SDL_DestroyWindow(_win);
    }
    bool ok() const { return _ctx != nullptr; }
    // One frame; its time in milliseconds.
    double Frame() {
        const auto start = Clock::now();
        SDL_GL_MakeCurrent(_win, _ctx);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glBindVertexArray(_vao);
        glUseProgram(_prog);
        glBindTexture(GL_TEXTURE_2D, _tex);
        glViewport(0, 0, _w, _h);
        glEnable(GL_DEPTH_TEST);
        glClearColor(0.2f, 0.3f, 0.4f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        SDL_GL_SwapWindow(_win);
        return Seconds(start, Clock::now()) * 1e3;
    }

private:
    int _w, _h;
    SDL_Window* _win = nullptr;
    SDL_GLContext _ctx = nullptr;
    GLuint _prog = 0, _tex = 0, _vao = 0, _vbo = 0;
};

struct Figures {
    double fps = 0, cpuMs = 0, drawMs = 0, presentMs = 0, ceilingFps = 0, ratio = 0;
    int drawCalls = 0, samples = 1;
    bool ok = false;
};

// Plays the solution for `settle` frames (the level starts and the first shot flies), then, in
// `rounds` turns, `seconds` of the game's frames and as long of the ceiling's, so that both meet
// the same load on a shared machine; the ratio is the median of the rounds' ratios.
Figures Measure(int level, int width, int height, int samples, int settle, int rounds, double seconds) {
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
    f.samples = app.window()->msaaSamples();
    Ceiling ceiling(width, height, f.samples);
    if (!ceiling.ok()) return f;
    std::vector<double> cpu, draw, present, whole, ceilingWhole, ratios;
    bool playing = true;  // until the solution's script ends the run
    for (int r = 0; r < rounds && playing; ++r) {
        std::vector<double> game, bare;
        for (auto start = Clock::now(); Seconds(start, Clock::now()) < seconds;) {
            if (!(playing = app.Step())) break;
            cpu.push_back(app.lastCpuSeconds() * 1e3);
            draw.push_back(app.window()->lastDrawMilliseconds());
            present.push_back(app.lastPresentSeconds() * 1e3);
            game.push_back((app.lastCpuSeconds() + app.lastPresentSeconds()) * 1e3);
        }
        if (game.empty()) break;
        for (auto start = Clock::now(); Seconds(start, Clock::now()) < seconds;) bare.push_back(ceiling.Frame());
        ratios.push_back(Median(bare) / Median(game));
        whole.insert(whole.end(), game.begin(), game.end());
        ceilingWhole.insert(ceilingWhole.end(), bare.begin(), bare.end());
    }
    if (ratios.empty()) return f;
    f.cpuMs = Median(cpu);
    f.drawMs = Median(draw);
    f.presentMs = Median(present);
    f.fps = 1000.0 / Median(whole);
    f.ceilingFps = 1000.0 / Median(ceilingWhole);
    f.ratio = Median(ratios);
    f.drawCalls = app.window()->lastDrawCalls();
    f.ok = true;
    return f;
}

// The shipped window played as a player has it: the game's own frame rate, from its first frame
// to the end of the solution's script.
struct Played {
    double fps = 0, threadMs = 0, threadMs95 = 0, cores = 0, firstMb = 0, decidedMb = 0, lastMb = 0, peakMb = 0;
    int frames = 0, late = 0;
    bool ok = false;
};

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

Played PlayShipped(int level) {
    Played p;
    DataDir data;
    App app(LevelOptions(level, false, data));
    if (app.Start() >= 0) return p;
    bool playing = true;
    // The level's first frame: the first of its play (after the tap that starts it).
    Managers::GameControl* control = nullptr;
    while (playing && !((control = Managers::GameControl::Instance(app.world())) && control->LevelStarted()))
        playing = app.Step();
    if (!playing) return p;
    const double frameMs = 1000.0 / 60.0;
    p.firstMb = p.peakMb = ResidentMb();
    std::vector<double> thread;
    const auto start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    auto last = start;
    for (;;) {
        const double t0 = ThreadCpuMs();
        if (!app.Step()) break;
        thread.push_back(ThreadCpuMs() - t0);
        const auto now = Clock::now();
        // Late: the frame took more than one and a half frames of the display's time.
        if (Seconds(last, now) * 1e3 > 1.5 * frameMs) ++p.late;
        last = now;
        p.lastMb = ResidentMb();
        // The frame the attempt is decided (the win); the win screen follows.
        if (p.decidedMb == 0 && control && control->LevelFinished()) p.decidedMb = p.lastMb;
        p.peakMb = std::max(p.peakMb, p.lastMb);
    }
    const double wall = Seconds(start, Clock::now());
    if (thread.empty() || wall <= 0) return p;
    p.frames = static_cast<int>(thread.size());
    p.fps = p.frames / wall;
    p.cores = (ProcessCpuSeconds() - cpuStart) / wall;
    p.threadMs = Median(thread);
    std::sort(thread.begin(), thread.end());
    p.threadMs95 = thread[thread.size() * 95 / 100];
    p.ok = true;
    return p;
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
    // First, in a fresh process, so nothing the renderer made for an earlier window is warm.
    const Played p = PlayShipped(level);
    if (!p.ok) {
        std::printf("played window: no window here\n");
        return 0;
    }
    std::printf("played window 540x960 at the game's 60: %.1f frames per second over %d frames, %d late (target: "
                "60, none late on an idle machine); the game's thread %.2f ms a frame, 95th percentile %.2f ms "
                "(target < 4.17, a quarter of a frame); the whole process %.2f cores\n",
                p.fps, p.frames, p.late, p.threadMs, p.threadMs95, p.cores);
    std::printf("played window memory: resident %.1f MB at the first frame of the level's play, %.1f MB when it is won (%+.1f MB), "
                "%.1f MB at the last frame of the run, the win screen shown (%+.1f MB; peak %.1f) (target: within "
                "5 MB)\n",
                p.firstMb, p.decidedMb, p.decidedMb - p.firstMb, p.lastMb, p.lastMb - p.firstMb, p.peakMb);
    // `--played` stops here.
    if (argc > 1 && std::string(argv[1]) == "--played") return 0;
    struct Run {
        int w, h, samples;  // samples 0: what the game picks for the renderer it finds
        const char* what;
    };
    const Run runs[] = {{1080, 1920, 0, "1080x1920"}, {540, 960, 0, "540x960 (shipped window)"},
                        {1080, 1920, 4, "1080x1920 with 4x multisampling asked for"}};
    for (const Run& r : runs) {
        Figures f = Measure(level, r.w, r.h, r.samples, 200, 6, 0.5);
        if (!f.ok) {
            std::printf("render %s: no window here\n", r.what);
            continue;
        }
        std::printf("render %s: %.0f frames per second uncapped (CPU side %.2f ms, of it %.2f ms in the draw step; "
                    "present %.2f ms; %d draw calls, MSAA %dx); ceiling %.0f frames per second in turns with it: "
                    "%.2f of it (target >= 0.80)\n",
                    r.what, f.fps, f.cpuMs, f.drawMs, f.presentMs, f.drawCalls, f.samples, f.ceilingFps, f.ratio);
    }
    return 0;
}
