// The window's start-up paths: headless, no display, and a real window under Xvfb.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../render/GlFixture.h"
#include "platform/audio.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/screen.h"

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct ShellRun {
    int status = -1;
    std::string output;
};

ShellRun Shell(const std::string& cmd) {
    ShellRun r;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

bool HaveXvfb() { return Shell("command -v xvfb-run").status == 0; }

}  // namespace

TEST(Window, HeadlessInstallsTheSystemsAndRunsAtSixtyFramesPerSecond) {
    World w;
    MediaSettings s;
    s.headless = true;
    s.screenWidth = 720;
    s.screenHeight = 1280;
    std::string error;
    auto win = Window::Open(w, s, error);
    ASSERT_NE(win, nullptr) << error;
    EXPECT_TRUE(win->headless());
    EXPECT_EQ(Screen::Of(w).width, 720);
    EXPECT_NE(w.system<Input>(), nullptr);
    EXPECT_NE(w.system<Audio>(), nullptr);
    EXPECT_NE(w.system<Overlay2D>(), nullptr);
    EXPECT_FALSE(Audio::Of(w).audible());
    EXPECT_TRUE(win->PumpEvents());
    EXPECT_FLOAT_EQ(win->FrameDelta(), 1.0f / 60.0f);
    EXPECT_FALSE(win->WriteScreenshot("/tmp/never.png", error));
    EXPECT_NE(error.find("headless"), std::string::npos);

    MediaSettings bad = s;
    bad.screenWidth = 0;
    EXPECT_EQ(Window::Open(w, bad, error), nullptr);
    EXPECT_NE(error.find("0x1280"), std::string::npos);
}

TEST(Window, WithoutADisplayTheGameSaysSoInOneLineAndExitsThree) {
    ShellRun r = Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(TETHER_BINARY) +
                  " --frames 1");
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

// Runs the test below in a child under Xvfb (Mesa's software renderer, a real X window).
TEST(Window, XvfbSmoke) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    ShellRun r = Shell("TETHER_REAL_WINDOW=1 timeout 120 xvfb-run -a -s '-screen 0 1280x1024x24' /proc/" +
                  std::to_string(::getpid()) + "/exe --gtest_filter=RealWindow.DrawsTheLookSceneAndWritesAScreenshot");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("[  PASSED  ] 1 test"), std::string::npos) << r.output;
}

TEST(RealWindow, DrawsTheLookSceneAndWritesAScreenshot) {
    if (!std::getenv("TETHER_REAL_WINDOW")) GTEST_SKIP() << "runs under Xvfb through Window.XvfbSmoke";
    World w;
    std::string error;
    auto win = render_test::OpenGl(w, 540, 960, error, /*realWindow=*/true);
    ASSERT_NE(win, nullptr) << error;
    engine::Object* root = render_test::LoadLookScene(w);
    ASSERT_NE(root, nullptr);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(win->PumpEvents());
        w.Frame(win->FrameDelta());
        win->Present();
    }
    render_test::Frame f = render_test::Grab(*win);
    Vector2 pa = render_test::ScreenOf(w, root->Find("FigureA/Body")->position());
    // The window's drawable matches the screen here, so screen points are frame pixels.
    ASSERT_EQ(f.width, 540);
    render_test::Pixel p = f.at(int(pa.x), int(pa.y));
    EXPECT_TRUE(p.r > p.g + 60 && p.r > p.b + 60) << p.r << "," << p.g << "," << p.b;

    fs::path shot = fs::temp_directory_path() / ("tether_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(win->WriteScreenshot(shot.string(), error)) << error;
    // PNG header: colour type 2 is RGB.
    std::ifstream in(shot, std::ios::binary);
    unsigned char head[26] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[25], 2);
    fs::remove(shot);

    // The game binary in a real window with --screenshot.
    fs::path gameShot = fs::temp_directory_path() / ("tether_game_" + std::to_string(::getpid()) + ".png");
    // Mesa and SDL keep allocations that sanitizer builds would report as leaks.
    ShellRun r = Shell("ASAN_OPTIONS=detect_leaks=0 " + std::string(TETHER_BINARY) + " --frames 3 --screenshot " +
                       gameShot.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(gameShot)) << r.output;
    fs::remove(gameShot);

    // Samples left to the renderer: Xvfb's is Mesa's software rasteriser, which draws the window
    // without them (they would cost the frame rate) and a frame kept for a screenshot with 4.
    for (bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "kept for a screenshot" : "straight into the window");
        World other;
        MediaSettings s;
        s.audio = false;
        s.msaaSamples = 0;
        s.keepFrameCopy = kept;
        auto chosen = Window::Open(other, s, error);
        ASSERT_NE(chosen, nullptr) << error;
        EXPECT_EQ(chosen->msaaSamples(), kept ? 4 : 1);
    }
}
