// The content check behind `tether --check-content`: loads every object-tree file under the
// content folder (scenes, levels, templates), reports load errors with file, object and field,
// runs every component's own meaning checks, then the whole-content checks that modules add
// (among them every level from 1 to the highest present, loaded the way play loads it).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
class Object;
}

struct ContentCheckResult {
    std::vector<std::string> errors;
    int filesChecked = 0;
    bool ok() const { return errors.empty(); }
};

// A whole-content check: reads what it needs from the world's content and adds errors.
using ContentRule = std::function<void(engine::World&, std::vector<std::string>& errors)>;

// Runs every check over the world's content root. The world must have its components registered.
// Level templates (Levels/LevelN.json) are left to the level rule, which loads them as the game does.
ContentCheckResult CheckContent(engine::World& world, const std::vector<ContentRule>& rules);

// Every component's own meaning checks over a tree, each error prefixed with the file and object.
void ValidateTree(const engine::Object& root, const std::string& file, std::vector<std::string>& errors);

// "Levels/Level12.json" and the like: a level template by its path under the content folder.
// The number of the level (from 1, no leading zero), or 0 for any other path.
int LevelFileNumber(const std::string& relativePath);
bool IsLevelFile(const std::string& relativePath);

// The levels: each template loads through the loader the level manager uses, has a Level on its
// root, a hero directly under its DynamicObjects root and at least one active enemy.
void CheckLevels(engine::World& world, std::vector<std::string>& errors);

// The rules the game ships with (rig states, level shape, ...).
std::vector<ContentRule> ShippedContentRules();
