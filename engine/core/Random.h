#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's one source of randomness. Seed it (--seed) to make a run repeatable.
class Random {
public:
    // The seed the generator starts from when nobody seeds it.
    static constexpr std::uint32_t DefaultSeed = 12345u;

    static void Seed(std::uint32_t seed);
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float Value();
    static std::mt19937& Generator();
};

} // namespace engine
