#include "services/RemoteConfigController.h"

#include <charconv>

void RemoteConfigController::Initialize() { GetShowRateLevels(); }

void RemoteConfigController::GetShowRateLevels() {
    showRateLevels.clear();
    const std::string& s = showRateLevelData;
    size_t start = 0;
    while (start <= s.size()) {
        size_t bar = s.find('|', start);
        if (bar == std::string::npos) bar = s.size();
        int v = 0;
        auto [p, ec] = std::from_chars(s.data() + start, s.data() + bar, v);
        if (ec == std::errc() && p == s.data() + bar) showRateLevels.push_back(v);
        start = bar + 1;
    }
}
