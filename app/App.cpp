#include "app/App.h"

#include <cstdio>
#include <cstdlib>

#include "app/ContentCheck.h"
#include "app/Registration.h"
#include "platform/content.h"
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
App::~App() = default;

bool App::setUp(std::string& error) {
    (void)error;
    engine::World& w = *_world;
    RegisterAllComponents(w.content().registry());
    w.content().setRoot(ContentDir(_options));
    w.time().targetFrameRate = 60;
    return true;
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
    const std::string first = "Main";
    if (fs::exists(w.content().root() / "scenes" / (first + ".json"))) {
        if (!w.scenes().LoadScene(first)) engine::Log::Error("Scene '" + first + "' could not be loaded");
    }
    const float frame = 1.0f / 60.0f;
    for (long i = 0; _options.frames < 0 || i < _options.frames; ++i) {
        w.Frame(frame);
        if (_options.frames < 0 && i > 60 * 60 * 60) break;  // an hour of headless frames is plenty
    }
    return 0;
}
