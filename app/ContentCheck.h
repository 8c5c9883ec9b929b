// The content check behind `tether --check-content`: loads every object-tree file under the
// content folder (scenes, levels, templates), reports load errors with file, object and field,
// runs every component's own meaning checks, loads every level from 1 to the highest present the
// way play loads it, then the whole-content checks that modules add.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

struct ContentCheckResult {
    std::vector<std::string> errors;
    int filesChecked = 0;
    bool ok() const { return errors.empty(); }
};

// A whole-content check: reads what it needs from the world's content and adds errors.
using ContentRule = std::function<void(engine::World&, std::vector<std::string>& errors)>;

// Runs every check over the world's content root. The world must have its components registered.
ContentCheckResult CheckContent(engine::World& world, const std::vector<ContentRule>& rules);

// The rules the game ships with (rig states, level shape, ...).
std::vector<ContentRule> ShippedContentRules();
