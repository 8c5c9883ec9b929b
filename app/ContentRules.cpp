// The whole-content rules that `tether --check-content` runs after every file has loaded.
#include "app/ContentCheck.h"

std::vector<ContentRule> ShippedContentRules() {
    std::vector<ContentRule> rules;
    return rules;
}
