#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/ContentCheck.h"
#include "app/Registration.h"
#include "app/ScriptPlayer.h"
#include "app/Services.h"
#include "core/Util.h"
#include "platform/content.h"
#include "platform/data_dir.h"
#include "platform/device.h"
#include "platform/ads.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/save_store.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/world.h"

namespace fs = std::filesystem;

fs::path App::ContentDir(const Options& o) {
    if (!o.contentDir.empty()) return o.contentDir;
    if (const char* env = std::getenv("TETHER_CONTENT")) return env;
    return fs::path(TETHER_SOURCE_DIR) / "content";
}

App::App(Options options) : _options(std::move(options)), _world(std::make_unique<engine::World>()) {}
App::~App() {
    // The world goes first: its components still talk to the media systems while they go.
    _world.reset();
    _window.reset();
}

bool App::setUp(std::string& error) {
    engine::World& w = *_world;
    RegisterAllComponents(w.content().registry());
    w.content().setRoot(ContentDir(_options));
    w.time().targetFrameRate = 60;
    const fs::path data = engine::DataDir(_options.dataDir);
    w.AddSystem<engine::SaveStore>(data);
    w.AddSystem<engine::Prefs>(data);
    auto* device = w.AddSystem<engine::Device>(data, _options.seed);
    device->setScreenSize(_options.screenWidth, _options.screenHeight);
    // Headless runs (tests, CI) record web pages instead of starting a viewer.
    if (_options.headless) device->setUrlViewer({});
    w.AddSystem<engine::Physics>(w);
    if (_options.checkContent) return true;
    engine::MediaSettings media;
    media.headless = _options.headless;
    media.screenWidth = _options.screenWidth;
    media.screenHeight = _options.screenHeight;
    media.windowWidth = _options.windowWidth;
    media.windowHeight = _options.windowHeight;
    media.vsync = _options.vsync;
    media.msaaSamples = _options.msaaSamples;
    // Only a screenshot reads the drawn frame back; otherwise the frame goes straight to the window.
    media.keepFrameCopy = !_options.screenshot.empty();
    _window = engine::Window::Open(w, media, error);
    if (!_window) return false;
    // The interface first, then the ad service: a shown ad's card is drawn above every widget.
    engine::InstallUi(w);
    return InstallServices(w, _options.services, !_options.headless, error);
}

int App::Run() {
    if (std::optional<int> status = Begin()) return *status;
    while (Frame()) {
    }
    return Finish();
}

std::optional<int> App::Begin() {
    std::string error;
    if (!setUp(error)) {
        std::fprintf(stderr, "tether: %s\n", error.c_str());
        return 3;
    }
    engine::World& w = *_world;
    if (_options.checkContent) {
        ContentCheckResult r = CheckContent(w, ShippedContentRules());
        for (auto& e : r.errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::printf("content check: %d files, %zu errors\n", r.filesChecked, r.errors.size());
        return r.ok() ? 0 : 1;
    }
    // `--script FILE`: timed pointer input, fed before each frame through the mouse's path.
    if (!_options.script.empty()) {
        std::string scriptError;
        _script = ScriptPlayer::Load(_options.script, scriptError);
        if (!_script) {
            std::fprintf(stderr, "tether: %s\n", scriptError.c_str());
            return 1;
        }
    }
    // `--level N`: this run plays level N; the stored level stays as it is.
    if (_options.level > 0) Utils::Util::OverrideLevelForThisRun(_options.level);
    const std::string& first = _options.scene;
    // The loading scene's start-up loads the saved record itself (the level override above holds
    // through it); any other first scene gets the record here, before "Main" sets up its level.
    const bool startsWithLoading = first == "Loading";
    if (!startsWithLoading) Utils::Util::LoadGameData(w);
    if (fs::exists(w.content().root() / "scenes" / (first + ".json"))) {
        if (!w.scenes().LoadScene(first)) engine::Log::Error("Scene '" + first + "' could not be loaded");
    }
    // Script frames count from the first frame at which the player has the game: once the
    // loading scene has handed over and no full-screen ad is up (frame 0 of the run otherwise).
    _scriptStart = startsWithLoading ? -1 : 0;
    _frame = 0;
    return std::nullopt;
}

bool App::Frame() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point t0 = Clock::now();
    engine::World& w = *_world;
    const long i = _frame;
    if (_options.frames >= 0 && i >= _options.frames) return false;
    if (!_window->PumpEvents()) return false;
    auto* ads = w.system<engine::AdService>();
    if (_script && _scriptStart < 0 && w.scenes().activeScene() != "Loading" && !(ads && ads->isShowingFullScreen()))
        _scriptStart = i;
    if (_script && _scriptStart >= 0) {
        _script->BeforeFrame(w, i - _scriptStart);
        if (_script->quitRequested()) return false;
    }
    w.Frame(_window->FrameDelta());
    const Clock::time_point t1 = Clock::now();
    _window->Present();
    _lastCpuSeconds = std::chrono::duration<double>(t1 - t0).count();
    _lastPresentSeconds = std::chrono::duration<double>(Clock::now() - t1).count();
    ++_frame;
    // Headless with no frame limit: an hour of game time is plenty.
    if (_options.frames < 0 && _window->headless() && i > 60L * 60 * 60) return false;
    return true;
}

int App::Finish() {
    if (!_options.screenshot.empty()) {
        std::string shotError;
        if (!_window->WriteScreenshot(_options.screenshot, shotError)) {
            std::fprintf(stderr, "tether: screenshot: %s\n", shotError.c_str());
            return 1;
        }
    }
    return 0;
}
