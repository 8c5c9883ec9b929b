// The whole-content rules that `tether --check-content` runs after every file has loaded.
#include <algorithm>
#include <filesystem>

#include "app/ContentCheck.h"
#include "app/RigCheck.h"
#include "core/Level.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/world.h"

namespace fs = std::filesystem;

void CheckLevels(engine::World& world, std::vector<std::string>& errors) {
    const fs::path dir = world.content().root() / "Levels";
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string rel = "Levels/" + it->path().filename().string();
        if (it->is_regular_file() && IsLevelFile(rel)) files.push_back(rel);
    }
    std::sort(files.begin(), files.end());
    for (const std::string& rel : files) {
        const std::string resource = rel.substr(0, rel.size() - std::string(".json").size());
        // The level manager's own loader, so what passes here is what the game will load. Its
        // errors come back below with the file, object and field; the log need not repeat them.
        world.content().takeErrors();
        const bool wasQuiet = engine::Log::IsQuiet();
        engine::Log::SetQuiet(true);
        engine::Object* level = world.content().Load(resource);
        engine::Log::SetQuiet(wasQuiet);
        const std::vector<engine::LoadError> loadErrors = world.content().takeErrors();
        for (const engine::LoadError& e : loadErrors) errors.push_back(e.text());
        if (!level) {
            if (loadErrors.empty()) errors.push_back(rel + ": the level does not load");
            continue;
        }
        if (!level->GetComponent<Managers::Level>()) {
            errors.push_back(rel + ": the root object '" + level->name() +
                             "' has no Level component; a level is { \"name\", \"components\": [{ \"type\": "
                             "\"Level\" }], \"children\": [ ... ] }");
            continue;
        }
        // The Level's own check holds the shape: a DynamicObjects root directly under the level,
        // the hero directly under that root and at least one active enemy.
        ValidateTree(*level, rel, errors);
    }
}

std::vector<ContentRule> ShippedContentRules() {
    std::vector<ContentRule> rules;
    rules.push_back([](engine::World& world, std::vector<std::string>& errors) {
        for (auto& e : CheckRigStates(world)) errors.push_back(e);
    });
    rules.push_back(CheckLevels);
    return rules;
}
