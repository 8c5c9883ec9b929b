// The whole-content rules that `tether --check-content` runs after every file has loaded.
#include <algorithm>
#include <filesystem>

#include "app/ContentCheck.h"
#include "app/RigCheck.h"
#include "core/flow/Level.h"
#include "core/flow/LevelManager.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/world.h"

namespace fs = std::filesystem;

void CheckLevels(engine::World& world, std::vector<std::string>& errors) {
    // Levels are played in order from 1, so every number up to the highest present must load
    // the way play loads it: a gap, a folder in place of a file or a broken file is reported here
    // rather than met in play.
    const fs::path dir = world.content().root() / "Levels";
    int highest = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        highest = std::max(highest, LevelFileNumber("Levels/" + it->path().filename().string()));
    for (int n = 1; n <= highest; ++n) {
        const std::string rel = Managers::LevelManager::LevelResource(n) + ".json";
        // The level manager's own loader, so what passes here is what the game will load. Its
        // errors come back below with the file, object and field; the log need not repeat them.
        world.content().takeErrors();
        std::string error;
        engine::Object* level = nullptr;
        {
            const engine::QuietLog quiet;
            level = Managers::LevelManager::LoadLevelTemplate(world, n, error);
        }
        const std::vector<engine::LoadError> loadErrors = world.content().takeErrors();
        for (const engine::LoadError& e : loadErrors) errors.push_back(e.text());
        if (!level) {
            if (loadErrors.empty()) errors.push_back(rel + ": " + error);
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
