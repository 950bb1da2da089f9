#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Ease curves by their Penner names. Every curve maps 0 to 0 and 1 to 1 exactly;
// the Back curves overshoot (InBack dips below 0, OutBack rises above 1).
// Tweens default to OutQuad, sequences to Linear.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
};

inline constexpr Ease DefaultEase = Ease::OutQuad;

// The eased value of `t` (0..1; clamped). Evaluate(e, 0) == 0 and Evaluate(e, 1) == 1.
float Evaluate(Ease ease, float t);

// The ease with that exact name ("OutBack"), for data files; empty for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
// The name of an ease, as EaseFromName reads it.
const char* EaseName(Ease ease);

} // namespace engine
