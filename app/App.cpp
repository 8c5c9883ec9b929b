#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/ContentCheck.h"
#include "app/Registration.h"
#include "app/Services.h"
#include "core/DecisionJournal.h"
#include "core/PlayerRecord.h"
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

bool App::CheckContentAndScene(const Options& o, std::string& error) {
    const fs::path dir = ContentDir(o);
    const std::string named = o.contentDir.empty() ? (std::getenv("TETHER_CONTENT") ? "TETHER_CONTENT" : "the built-in content folder")
                                                   : "--content";
    std::error_code ec;
    const auto status = fs::status(dir, ec);
    if (!fs::exists(status)) {
        error = named + " " + dir.string() + ": no such folder";
        return false;
    }
    if (!fs::is_directory(status)) {
        error = named + " " + dir.string() + ": not a folder";
        return false;
    }
    // The game's content has its scenes and its levels; any other folder would run an empty world.
    if (!fs::is_directory(dir / "scenes", ec) || !fs::is_directory(dir / "Levels", ec)) {
        error = named + " " + dir.string() + ": not the game's content (no scenes/ and Levels/ folders)";
        return false;
    }
    if (o.checkContent) return true;
    // Without --scene a missing first scene is a broken content folder, met when it fails to load.
    if (o.sceneGiven && !fs::is_regular_file(dir / "scenes" / (o.scene + ".json"), ec)) {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir / "scenes", ec))
            if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
        std::sort(names.begin(), names.end());
        std::string known;
        for (auto& n : names) known += (known.empty() ? "" : ", ") + n;
        error = "--scene " + o.scene + ": no such scene (scenes: " + known + ")";
        return false;
    }
    return true;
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
    // Rooms stand on the ground at y = 0 with nothing below, and no camera looks lower than about
    // y = -5: what falls past the limit (the dead flung out of a room) is left where it is.
    w.AddSystem<engine::Physics>(w)->setFallLimit(kFallLimit);
    if (_options.checkContent) return true;
    _setUpFailure = 3;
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
    _setUpFailure = 1;
    return InstallServices(w, _options.services, !_options.headless, error);
}

int App::Run() {
    const int status = Start();
    if (status >= 0) return status;
    while (Step()) {
    }
    return Finish();
}

int App::Start() {
    std::string error;
    if (!CheckContentAndScene(_options, error)) {
        std::fprintf(stderr, "tether: %s\n", error.c_str());
        return 2;
    }
    // The save record, preferences and device id go there: a file in its place would make every
    // save of the run fail.
    if (!_options.checkContent && !engine::CheckDataDir(engine::DataDir(_options.dataDir), error)) {
        std::fprintf(stderr, "tether: the data folder (%s): %s\n",
                     _options.dataDir.empty() ? "the default" : "--data-dir", error.c_str());
        return 2;
    }
    if (_options.returningPlayer &&
        !PlayerRecord::WriteStored(engine::DataDir(_options.dataDir), PlayerRecord::ReturningPlayer(), error)) {
        std::fprintf(stderr, "tether: --returning-player: %s\n", error.c_str());
        return 2;
    }
    if (!setUp(error)) {
        std::fprintf(stderr, "tether: %s\n", error.c_str());
        return _setUpFailure;
    }
    engine::World& w = *_world;
    if (_options.checkContent) {
        // Every problem comes back in the result, each once; the loaders' own log lines would say it twice.
        ContentCheckResult r;
        {
            const engine::QuietLog quiet;
            r = CheckContent(w, ShippedContentRules());
        }
        for (auto& e : r.errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::printf("content check: %d files, %zu errors\n", r.filesChecked, r.errors.size());
        return r.ok() ? 0 : 1;
    }
    // `--script FILE`: timed pointer input, fed before each frame through the mouse's path.
    if (!_script && !_options.script.empty()) {
        std::string scriptError;
        _script = ScriptPlayer::Load(_options.script, scriptError);
        if (!_script) {
            std::fprintf(stderr, "tether: %s\n", scriptError.c_str());
            return 1;
        }
    }
    // `--journal FILE`: the decisions as they are taken, for tools outside the process.
    if (!_options.journal.empty()) {
        _journal.open(_options.journal, std::ios::out | std::ios::trunc);
        if (!_journal) {
            std::fprintf(stderr, "tether: --journal %s: the file can't be written\n", _options.journal.c_str());
            return 1;
        }
        DecisionJournal::Of(w).AddListener([this](const Decision& d) { _journal << d.ToJson().dump() << '\n' << std::flush; });
    }
    // `--level N`: this run plays level N; the stored level stays as it is.
    if (_options.level > 0) PlayerRecord::Of(w).PlayLevelThisRun(_options.level);
    const std::string& first = _options.scene;
    // The loading scene's start-up loads the saved record itself (the level override above holds
    // through it); any other first scene gets the record here, before "Main" sets up its level.
    const bool startsWithLoading = first == "Loading";
    if (!startsWithLoading) Utils::Util::LoadGameData(w);
    // The scene file is there (checked above); a scene that doesn't load ends the run.
    if (!w.scenes().LoadScene(first)) {
        if (_options.sceneGiven)
            std::fprintf(stderr, "tether: --scene %s: the scene could not be loaded (see the errors above)\n", first.c_str());
        else
            std::fprintf(stderr, "tether: the first scene %s could not be loaded (see the errors above)\n", first.c_str());
        return 1;
    }
    // Script frames count from the first frame at which the player has the game: once the
    // loading scene has handed over and no full-screen ad is up (frame 0 of the run otherwise).
    _scriptStart = startsWithLoading ? -1 : 0;
    _frame = 0;
    return -1;
}

bool App::Step() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point t0 = Clock::now();
    engine::World& w = *_world;
    if (_options.frames >= 0 && _frame >= _options.frames) return false;
    if (!_window->PumpEvents()) return false;
    auto* ads = w.system<engine::AdService>();
    if (_script && _scriptStart < 0 && w.scenes().activeScene() != "Loading" && !(ads && ads->isShowingFullScreen()))
        _scriptStart = _frame;
    if (_script && _scriptStart >= 0) {
        _script->BeforeFrame(w, _frame - _scriptStart);
        if (_script->quitRequested()) return false;
    }
    // A script plays frame by frame at the fixed step, in a window as headless, so what wins
    // in one wins in the other whatever the real frame time.
    const float delta = _window->FrameDelta();
    w.Frame(_script ? 1.0f / 60.0f : delta);
    // A scene that cannot load (the loading screen's "Main") would leave the run where it stands.
    if (!w.scenes().failedScene().empty()) {
        std::fprintf(stderr, "tether: the scene %s could not be loaded (see the errors above)\n",
                     w.scenes().failedScene().c_str());
        _status = 1;
        return false;
    }
    const Clock::time_point t1 = Clock::now();
    _window->Present();
    _lastCpuSeconds = std::chrono::duration<double>(t1 - t0).count();
    _lastPresentSeconds = std::chrono::duration<double>(Clock::now() - t1).count();
    ++_frame;
    // Headless with no frame limit: an hour of game time is plenty.
    return !(_options.frames < 0 && _window->headless() && _frame > 60L * 60 * 60 + 1);
}

int App::Finish() {
    if (!_options.screenshot.empty()) {
        std::string shotError;
        if (!_window->WriteScreenshot(_options.screenshot, shotError)) {
            std::fprintf(stderr, "tether: screenshot: %s\n", shotError.c_str());
            return 1;
        }
    }
    return _status;
}
