/*
 * Turns a time fraction into an eased fraction, and ease values into names and back. Evaluate
 * settles both ends first and then picks one closed formula, so the formulas only see t strictly
 * between 0 and 1. EaseFromName and EaseName search the same table, kNames, which is why a new
 * enumerator needs a row there as well as a case in the switch.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kBack = 1.70158f;          // overshoot of the Back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;
constexpr float kPi = std::numbers::pi_v<float>;

struct NamedEase {
    const char* Name;
    Ease Value;
};
constexpr NamedEase kNames[] = {
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
};
} // namespace

float Evaluate(Ease ease, float t) {
    // The end points are exact whatever the curve, so a finished tween lands on its value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        const float u = 1.0f - t;
        return 1.0f - 4.0f * u * u * u;
    }
    // The formula alone would give 2^-10, about 0.001, at t = 0; the early return above supplies
    // the exact 0.
    case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
        return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    // Negative while t is below kBack / (kBack + 1), about 0.63: t = 0.4 gives 0.16 * (1.081 -
    // 1.702), about -0.099.
    case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        // InBack turned round, 1 - InBack(1 - t): t = 0.6 gives about 1.099.
        return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
    }
    case Ease::InOutBack: {
        // u runs from 0 to 2, one unit for each half; both formulas give 0.5 where they meet at u
        // = 1.
        const float u = 2.0f * t;
        if (u < 1.0f) return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
        const float v = u - 2.0f;
        return 0.5f * (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f);
    }
    }
    // Reached only by a value that is none of the cases; it is treated as linear.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const NamedEase& n : kNames)
        if (name == n.Name) return n.Value;
    return std::nullopt;
}

const char* EaseName(Ease ease) {
    for (const NamedEase& n : kNames)
        if (n.Value == ease) return n.Name;
    // A value without a row reads as Linear, so the result is never null.
    return "Linear";
}

} // namespace engine
