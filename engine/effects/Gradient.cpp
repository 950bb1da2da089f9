/*
 * Builds and samples the colour ramp; insertion and lookup search the keys by the same ordering,
 * which works only while Keys stays sorted by Time.
 */
#include "engine/effects/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(const glm::vec4& start, const glm::vec4& end) { SetRamp(start, end); }

void Gradient::SetRamp(const glm::vec4& start, const glm::vec4& end) {
    Keys.clear(); // keeps its memory: a pooled effect recoloured each spawn allocates nothing
    AddKey(0.0f, start);
    AddKey(1.0f, end);
}

Gradient& Gradient::AddKey(float time, const glm::vec4& color) {
    // Keys of equal Time stay in the order they were added, since this finds the first strictly
    // later key.
    auto at = std::upper_bound(Keys.begin(), Keys.end(), time, [](float t, const GradientKey& k) { return t < k.Time; });
    Keys.insert(at, GradientKey{time, color});
    return *this;
}

glm::vec4 Gradient::Evaluate(float time) const {
    if (Keys.empty()) return glm::vec4(1.0f);
    auto after = std::upper_bound(Keys.begin(), Keys.end(), time, [](float t, const GradientKey& k) { return t < k.Time; });
    if (after == Keys.begin()) return Keys.front().Color;
    if (after == Keys.end()) return Keys.back().Color;
    // Here a.Time <= time < b.Time; with keys at 0.5 and 1, time 0.75 gives t = 0.5.
    const GradientKey& a = *(after - 1);
    const GradientKey& b = *after;
    const float span = b.Time - a.Time;
    const float t = span > 0.0f ? (time - a.Time) / span : 1.0f;
    return glm::mix(a.Color, b.Color, t);
}

} // namespace engine
