#include "app/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>

#include "core/LevelManager.h"
#include "platform/content.h"
#include "platform/json_text.h"
#include "platform/world.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// An object tree has a name and at least one of the tree keys; clips, solutions and settings
// are other formats, checked by their own readers.
bool isObjectTree(const json& j) {
    return j.is_object() && j.contains("name") &&
           (j.contains("components") || j.contains("children") || j.contains("template"));
}

void validateTree(const engine::Object& root, const std::string& file, std::vector<std::string>& errors) {
    root.visitDepthFirst(true, [&](const engine::Object& o) {
        for (size_t i = 0; i < o.componentCount(); ++i) {
            engine::Validation v;
            v.where = file + ": object '" + o.path() + "': " + std::string(o.component(i)->typeName());
            o.component(i)->Validate(v);
            for (auto& e : v.errors) errors.push_back(e);
        }
        return true;
    });
}

// The number N of a level file name "LevelN.json" (N from 1, no leading zero), or 0.
int levelNumber(const std::string& fileName) {
    static const std::regex pattern("Level([1-9][0-9]{0,5})\\.json");
    std::smatch m;
    return std::regex_match(fileName, m, pattern) ? std::stoi(m[1].str()) : 0;
}

// Levels are played in order from 1, so every number up to the highest present must load, the way
// play loads it (the game's loader and its root Level rule): a gap, a folder in place of a file or
// a broken file is reported here rather than met in play.
void checkLevels(engine::World& world, const fs::path& root, ContentCheckResult& result) {
    std::error_code ec;
    int highest = 0;
    for (auto it = fs::directory_iterator(root / "Levels", ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        highest = std::max(highest, levelNumber(it->path().filename().string()));
    (void)world.content().takeErrors();
    for (int n = 1; n <= highest; ++n) {
        ++result.filesChecked;
        std::string error;
        engine::Object* level = Managers::LevelManager::LoadLevelTemplate(world, n, error);
        const std::string file = Managers::LevelManager::LevelResource(n) + ".json";
        auto loadErrors = world.content().takeErrors();
        for (auto& e : loadErrors) result.errors.push_back(e.text());
        if (!level) {
            if (loadErrors.empty()) result.errors.push_back(file + ": " + error);
            continue;
        }
        validateTree(*level, file, result.errors);
    }
}

}  // namespace

ContentCheckResult CheckContent(engine::World& world, const std::vector<ContentRule>& rules) {
    ContentCheckResult result;
    const fs::path root = world.content().root();
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string rel = fs::relative(file, root).generic_string();
        // Level files are checked by number below, as play loads them.
        if (rel.rfind("Levels/", 0) == 0 && levelNumber(rel.substr(7)) > 0) continue;
        json j;
        std::string error;
        if (!engine::jsontext::ParseFile(file, j, error, engine::Content::kMaxJsonDepth)) {
            result.errors.push_back(rel + ": not valid JSON: " + error);
            continue;
        }
        if (!isObjectTree(j)) continue;
        ++result.filesChecked;
        std::vector<engine::LoadError> loadErrors;
        engine::Object* tree = world.content().BuildFile(file, world.assetRoot(), loadErrors);
        for (auto& e : loadErrors) result.errors.push_back(e.text());
        if (tree) {
            validateTree(*tree, rel, result.errors);
            world.DestroyImmediate(tree);
        }
    }
    checkLevels(world, root, result);
    for (auto& rule : rules) rule(world, result.errors);
    return result;
}
