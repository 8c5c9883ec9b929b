/*
 * Runs the content check so that errors from every stage end up in one list. CheckContent first
 * walks the content folder and collects its JSON files, then takes them in sorted order: level
 * templates are passed over, files of another known format go to their own reader, and object
 * trees are built in the world, validated by ValidateTree and destroyed again. The rules passed in
 * run last, over the same world. A file that fails is reported and the next one taken, so it does
 * not hide the others.
 */
#include "app/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/ScriptPlayer.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/json_text.h"
#include "platform/render.h"
#include "platform/world.h"
#include "services/AdsManager.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// An object tree has a name and at least one of the tree keys; clips, solutions and settings
// are other formats, checked by their own readers.
bool isObjectTree(const json& j) {
    return j.is_object() && j.contains("name") &&
           (j.contains("components") || j.contains("children") || j.contains("template"));
}

}  // namespace

void ValidateTree(const engine::Object& root, const std::string& file, std::vector<std::string>& errors) {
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

int LevelFileNumber(const std::string& rel) {
    const std::string prefix = "Levels/Level", suffix = ".json";
    // One to six characters may stand between prefix and suffix: the lower bound lets number[0] be
    // read below, the upper one keeps std::stoi within an int. For "Levels/Level12.json", 19
    // characters less 12 and 5 leave the two of "12".
    if (rel.size() <= prefix.size() + suffix.size() || rel.size() > prefix.size() + suffix.size() + 6 ||
        rel.compare(0, prefix.size(), prefix) != 0 || rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string number = rel.substr(prefix.size(), rel.size() - prefix.size() - suffix.size());
    // Each number has one accepted spelling: "Levels/Level7.json" gives 7, "Levels/Level07.json"
    // gives 0.
    if (number[0] == '0' || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(number);
}

bool IsLevelFile(const std::string& rel) { return LevelFileNumber(rel) > 0; }

namespace {

// The files that are not object trees, each through the reader play uses for it. True when the
// file is of such a kind (its errors, if any, are added).
bool checkOtherFormat(engine::World& world, const std::string& rel, const fs::path& file,
                      std::vector<std::string>& errors) {
    const fs::path root = world.content().root();
    // The path without its extension, as the material and animation readers take it:
    // "Materials/Wood.json" becomes "Materials/Wood".
    const std::string stem = fs::path(rel).replace_extension().generic_string();
    if (rel == "settings/layers.json") {
        // Read when the content folder was set, as play reads it.
        for (const engine::LoadError& e : world.content().settingsErrors()) errors.push_back(e.text());
        return true;
    }
    if (rel == "settings/ads.json") {
        AdsManager::WorldState settings;
        AdsManager::ReadSettings(root, settings, errors);
        return true;
    }
    if (rel.starts_with("solutions/")) {
        std::string error;
        if (!ScriptPlayer::Load(file, error)) errors.push_back(error);
        return true;
    }
    if (rel.starts_with("Materials/")) {
        engine::Material material;
        std::string error;
        if (!engine::ReadMaterialFile(world.content(), stem, material, error)) errors.push_back(error);
        return true;
    }
    if (rel.starts_with("Animations/")) {
        std::vector<std::string> controllerErrors;
        engine::AnimatorController::LoadFile(root, stem, controllerErrors);
        // A message that already begins with the path is kept as it is, so the file isn't named
        // twice.
        for (auto& e : controllerErrors) errors.push_back(e.starts_with(rel) ? e : rel + ": " + e);
        return true;
    }
    return false;
}

}  // namespace

ContentCheckResult CheckContent(engine::World& world, const std::vector<ContentRule>& rules) {
    ContentCheckResult result;
    const fs::path root = world.content().root();
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // By name: a link is not followed to where it leads.
        const std::string rel = it->path().lexically_relative(root).generic_string();
        // Kept apart from ec, which ends the loop when set: a failed query about one entry must
        // not stop the walk.
        std::error_code linkEc;
        // Play refuses whatever a link inside the folder leads to outside it; so does the check.
        if (it->is_symlink(linkEc) && !engine::StaysInsideFolder(root, it->path())) {
            result.errors.push_back(rel + ": a link that leads out of the content folder");
            continue;
        }
        if (it->path().extension() != ".json" || it->is_directory(linkEc)) continue;
        files.push_back(it->path());
    }
    // Directory order is unspecified; sorting gives the errors the same order on each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string rel = fs::relative(file, root).generic_string();
        if (IsLevelFile(rel)) continue;
        json j;
        std::string error;
        // Parsed before its kind is known, so the readers below only meet files that parse within
        // the depth limit. A file that fails here is not counted in filesChecked.
        if (!engine::jsontext::ParseFile(file, j, error, engine::Content::kMaxJsonDepth)) {
            result.errors.push_back(rel + ": " + (error.starts_with("line ") ? "not valid JSON: " : "") + error);
            continue;
        }
        if (checkOtherFormat(world, rel, file, result.errors)) {
            ++result.filesChecked;
            continue;
        }
        // Any other JSON is neither an error nor counted; it only had to parse.
        if (!isObjectTree(j)) continue;
        ++result.filesChecked;
        std::vector<engine::LoadError> loadErrors;
        engine::Object* tree = world.content().BuildFile(file, world.assetRoot(), loadErrors);
        for (auto& e : loadErrors) result.errors.push_back(e.text());
        if (tree) {
            ValidateTree(*tree, rel, result.errors);
            // Destroyed at once, so its objects are gone before the next file is built or the
            // rules run.
            world.DestroyImmediate(tree);
        }
    }
    for (auto& rule : rules) rule(world, result.errors);
    return result;
}
