/*
 * Draws all its values from one shared generator, so a seed repeats a run only if the draws come
 * in the same order.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
std::mt19937 gGenerator{Random::DefaultSeed};
}

void Random::Seed(std::uint32_t seed) { gGenerator.seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the -1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gGenerator);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(gGenerator);
}

float Random::Value() { return Range(0.0f, 1.0f); }

std::mt19937& Random::Generator() { return gGenerator; }

} // namespace engine
