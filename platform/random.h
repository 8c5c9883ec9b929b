// The one seedable random source of a run (a Mersenne twister). The same seed gives the same sequence
// on every machine and build: the mapping to ranges is our own, not the standard library's distributions.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed = 5489u) { Seed(seed); }
    void Seed(uint32_t seed) {
        _seed = seed;
        _gen.seed(seed);
    }
    uint32_t seed() const { return _seed; }

    // An int in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included (also when max < min: between the two).
    float Range(float min, float max);
    // A float in [0, 1], both ends included.
    float Value01();
    uint32_t NextUInt() { return static_cast<uint32_t>(_gen()); }

    // A seed from the clock, for runs without --seed.
    static uint32_t TimeSeed();

private:
    std::mt19937 _gen;
    uint32_t _seed = 5489u;
};

}  // namespace engine
