// The widget test panel drawn offscreen: the Chinese label shows glyphs, the masked picture is cut
// to its ellipse and the inverted one has the ellipse cut out of it. Skipped without OpenGL.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Registration.h"
#include "platform/content.h"
#include "platform/render/GlFixture.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"

// Mesa and SDL keep allocations that leak checking cannot attribute; GL tests run without it.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using render_test::Pixel;

constexpr int kW = 540, kH = 960;  // half the reference size: half a pixel per canvas unit

bool Background(Pixel p) { return std::abs(p.r - 0x20) < 12 && std::abs(p.g - 0x24) < 12 && std::abs(p.b - 0x2c) < 12; }
bool Checker(Pixel p) {
    bool orange = p.r > 200 && p.g > 100 && p.g < 180 && p.b < 80;
    bool blue = p.b > 160 && p.r < 80 && p.g < 130;
    return orange || blue;
}

TEST(UiPanelShot, TheTestPanelShowsGlyphsAndBothCutOuts) {
    engine::World w;
    RegisterAllComponents(w.content().registry());
    w.content().setRoot(TETHER_CONTENT_DIR);  // before the window: its textures load from here
    std::string error;
    // Offscreen by default; a real X window when run under Xvfb by the test below.
    const bool real = std::getenv("TETHER_REAL_WINDOW") != nullptr;
    auto window = render_test::OpenGl(w, kW, kH, error, real);
    if (!window) GTEST_SKIP() << "no OpenGL context here: " << error;
    ASSERT_TRUE(w.scenes().LoadScene("UiTest"));
    for (int i = 0; i < 3; ++i) {
        w.Frame(1.0f / 60.0f);
        window->Present();
    }
    if (const char* dir = std::getenv("TETHER_SHOT_DIR")) {
        std::string err;
        EXPECT_TRUE(window->WriteScreenshot(std::string(dir) + "/UiTest.png", err)) << err;
    }
    render_test::Frame f = render_test::Grab(*window);
    ASSERT_EQ(f.width, kW);
    ASSERT_EQ(f.height, kH);
    auto at = [&](float x, float y) { return f.at(static_cast<int>(x), static_cast<int>(y)); };

    // The label "关卡 12": bright glyph pixels in its rectangle, the two Chinese ones on its left.
    engine::Rect title = w.FindByPath("Canvas/Title")->GetComponent<engine::RectTransform>()->screenRect();
    int bright = 0, brightLeft = 0;
    for (int y = int(title.y); y < int(title.y + title.height); ++y)
        for (int x = int(title.x); x < int(title.x + title.width); ++x) {
            Pixel p = f.at(x, y);
            if (p.r > 170 && p.g > 170 && p.b > 170) {
                ++bright;
                if (x < title.x + title.width * 0.5f) ++brightLeft;
            }
        }
    EXPECT_GT(bright, 150) << "no glyphs drawn";
    EXPECT_GT(brightLeft, 80) << "no Chinese glyphs drawn";

    // Masked picture: the checker inside the ellipse (off its squares' edges), the background at the
    // square's corner.
    Pixel centre = at(140 + 16, 280 + 16), corner = at(140 - 80, 280 - 80);
    EXPECT_TRUE(Checker(centre)) << centre.r << "," << centre.g << "," << centre.b;
    EXPECT_TRUE(Background(corner)) << corner.r << "," << corner.g << "," << corner.b;
    // Inverted picture: the hole shows the background, the checker around it.
    Pixel hole = at(400, 280), ring = at(400 - 80, 280 - 80), beyond = at(400 - 130, 280);
    EXPECT_TRUE(Background(hole)) << hole.r << "," << hole.g << "," << hole.b;
    EXPECT_TRUE(Checker(ring)) << ring.r << "," << ring.g << "," << ring.b;
    EXPECT_TRUE(Background(beyond)) << beyond.r << "," << beyond.g << "," << beyond.b;
    // The badge of the higher canvas is red over the label's row.
    Pixel badge = at(420 - 22, 895);
    EXPECT_TRUE(badge.r > 180 && badge.g < 90) << badge.r << "," << badge.g << "," << badge.b;
}

// The same panel in a real window under Xvfb with Mesa's software renderer.
TEST(UiPanelShot, UnderXvfbInARealWindow) {
    if (std::getenv("TETHER_REAL_WINDOW")) GTEST_SKIP() << "already the child run";
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::string cmd = "TETHER_REAL_WINDOW=1 timeout 120 xvfb-run -a -s '-screen 0 1280x1024x24' /proc/" +
                      std::to_string(::getpid()) +
                      "/exe --gtest_filter=UiPanelShot.TheTestPanelShowsGlyphsAndBothCutOuts 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
    EXPECT_EQ(out.find("SKIPPED"), std::string::npos) << "the real window could not be opened:\n" << out;
}

}  // namespace
