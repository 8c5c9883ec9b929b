// The headless stand-in: no window, no device; every frame is exactly 1/60 s.
#include "platform/audio.h"
#include "platform/window/window_backend.h"

namespace engine {

namespace {

// Lets the main loop run without a display: time advances by the same step however long a frame
// really takes, and there are no pixels to read back.
class HeadlessBackend final : public WindowBackend {
public:
    HeadlessBackend(int w, int h) : _w(w), _h(h) {}
    // The loop does not end from here, so something else must stop a headless run.
    bool PumpEvents() override { return true; }
    float FrameDelta() override { return 1.0f / 60.0f; }
    void Present() override {}
    bool ReadPixels(std::vector<unsigned char>&, int&, int&) override { return false; }
    bool headless() const override { return true; }
    int drawableWidth() const override { return _w; }
    int drawableHeight() const override { return _h; }
    // Changes only the size that the drawable getters report.
    void ResizeDrawable(int w, int h) override {
        _w = w;
        _h = h;
    }
    double lastDrawMilliseconds() const override { return 0; }

private:
    int _w, _h;
};

}  // namespace

std::unique_ptr<WindowBackend> MakeHeadlessBackend(World&, const MediaSettings& s) {
    return std::make_unique<HeadlessBackend>(s.screenWidth, s.screenHeight);
}

}  // namespace engine
