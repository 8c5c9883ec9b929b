#include "app/App.h"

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
    _window = engine::Window::Open(w, media, error);
    if (!_window) return false;
    // The interface first, then the ad service: a shown ad's card is drawn above every widget.
    engine::InstallUi(w);
    return InstallServices(w, _options.services, !_options.headless, error);
}

int App::Run() {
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
    std::optional<ScriptPlayer> script;
    if (!_options.script.empty()) {
        std::string scriptError;
        script = ScriptPlayer::Load(_options.script, scriptError);
        if (!script) {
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
    long scriptStart = startsWithLoading ? -1 : 0;
    auto* ads = w.system<engine::AdService>();
    for (long i = 0; _options.frames < 0 || i < _options.frames; ++i) {
        if (!_window->PumpEvents()) break;
        if (script && scriptStart < 0 && w.scenes().activeScene() != "Loading" && !(ads && ads->isShowingFullScreen()))
            scriptStart = i;
        if (script && scriptStart >= 0) {
            script->BeforeFrame(w, i - scriptStart);
            if (script->quitRequested()) break;
        }
        // A script plays frame by frame at the fixed step, in a window as headless, so what wins
        // in one wins in the other whatever the real frame time.
        const float delta = _window->FrameDelta();
        w.Frame(script ? 1.0f / 60.0f : delta);
        _window->Present();
        // Headless with no frame limit: an hour of game time is plenty.
        if (_options.frames < 0 && _window->headless() && i > 60L * 60 * 60) break;
    }
    if (!_options.screenshot.empty()) {
        std::string shotError;
        if (!_window->WriteScreenshot(_options.screenshot, shotError)) {
            std::fprintf(stderr, "tether: screenshot: %s\n", shotError.c_str());
            return 1;
        }
    }
    return 0;
}
