// The whole-content rules that `tether --check-content` runs after every file has loaded.
#include "app/ContentCheck.h"
#include "app/RigCheck.h"

std::vector<ContentRule> ShippedContentRules() {
    std::vector<ContentRule> rules;
    rules.push_back([](engine::World& world, std::vector<std::string>& errors) {
        for (auto& e : CheckRigStates(world)) errors.push_back(e);
    });
    return rules;
}
