#include "platform/random.h"

#include <chrono>

namespace engine {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);  // 1 .. 2^32-1
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t x;
    do {
        x = NextUInt();
    } while (x >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(x % span));
}

float Random::Value01() {
    // Dividing by 2^32-1 makes both 0 and 1 reachable.
    float v = static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0);
    return v > 1.0f ? 1.0f : v;
}

float Random::Range(float min, float max) {
    double t = static_cast<double>(NextUInt()) / 4294967295.0;
    float v = static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * t);
    // Rounding to float must not leave the closed range.
    float lo = min < max ? min : max, hi = min < max ? max : min;
    return v < lo ? lo : (v > hi ? hi : v);
}

uint32_t Random::TimeSeed() {
    uint64_t t = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                 static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // splitmix64 finaliser: nearby clock values give unrelated seeds.
    t += 0x9e3779b97f4a7c15ull;
    t = (t ^ (t >> 30)) * 0xbf58476d1ce4e5b9ull;
    t = (t ^ (t >> 27)) * 0x94d049bb133111ebull;
    t ^= t >> 31;
    return static_cast<uint32_t>(t ^ (t >> 32));
}

}  // namespace engine
