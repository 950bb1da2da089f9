#include "game/core/Utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

namespace {

// Formats `value` in fixed point with `decimals` decimals (trailing zeros dropped when
// `trimZeros`), the way a player reads numbers: the value is first taken to `significant`
// decimal digits (so 1.45 is 1.45, not 1.4499999...), then rounded half away from zero.
std::string FormatFixed(double value, int decimals, bool trimZeros, int significant) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    const bool negative = std::signbit(value);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, std::fabs(value));
    // buffer: "d.ddddde+XX" -> the significant digits and the power of ten of the first one.
    std::string digitsIn;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digitsIn += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;

    // Keep the digits down to 10^-decimals; `keep` may be negative (value far below).
    const int keep = exponent + 1 + decimals;
    std::string digits;
    bool roundUp = false;
    if (keep > 0) {
        const auto k = static_cast<std::size_t>(keep);
        digits = digitsIn.substr(0, std::min(k, digitsIn.size()));
        if (k < digitsIn.size()) roundUp = digitsIn[k] >= '5';
        else digits.append(k - digitsIn.size(), '0');
    } else if (keep == 0) {
        roundUp = !digitsIn.empty() && digitsIn[0] >= '5';
    }
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) digits[static_cast<std::size_t>(i)] = '0';
        if (i >= 0) ++digits[static_cast<std::size_t>(i)];
        else digits.insert(digits.begin(), '1');
    }
    // `digits` is now the result times 10^decimals, as a whole number.
    const auto width = static_cast<std::size_t>(decimals) + 1;
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string fraction = digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    if (trimZeros)
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();

    const bool isZero = digits.find_first_not_of('0') == std::string::npos;
    std::string out = (negative && !isZero) ? "-" : "";
    out += whole;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

// An int has at most 10 digits: 15 significant digits of the quotient are exact.
constexpr int IntDigits = 15;
// What a float holds reliably.
constexpr int FloatDigits = 7;

} // namespace

void Utilities::Open(engine::CanvasGroup& canvas) {
    canvas.Alpha = 1.0f;
    canvas.BlocksRaycasts = true;
    canvas.Interactable = true;
}

void Utilities::Open(engine::CanvasGroup* canvas) {
    if (canvas) Open(*canvas);
}

void Utilities::Close(engine::CanvasGroup& canvas) {
    canvas.Alpha = 0.0f;
    canvas.BlocksRaycasts = false;
    canvas.Interactable = false;
}

void Utilities::Close(engine::CanvasGroup* canvas) {
    if (canvas) Close(*canvas);
}

void Utilities::ScaleUpDownAnimation(engine::GameObject& obj) {
    engine::Transform& transform = obj.GetTransform();
    engine::Tweens::Kill(transform);
    transform.SetLocalScale(glm::vec3(1.0f));
    engine::Tweens::Scale(transform, 1.2f, 0.15f).SetEase(engine::Ease::InOutCubic).SetLoops(2, engine::LoopType::Yoyo);
}

std::string Utilities::ShortenNumber(int num) {
    // The quotient is fractional: 999999 is 999.999 thousand and shows as "1000K".
    if (num >= 1000000) return FormatFixed(num / 1000000.0, 1, true, IntDigits) + "M";
    if (num >= 1000) return FormatFixed(num / 1000.0, 1, true, IntDigits) + "K";
    return std::to_string(num);
}

std::string Utilities::ShortenNumber(float num) {
    if (num >= 1000000.0f) return FormatFixed(num / 1000000.0f, 1, true, FloatDigits) + "M";
    if (num >= 1000.0f) return FormatFixed(num / 1000.0f, 1, true, FloatDigits) + "K";
    // A fraction shows one decimal. Below 1 the floor is 0 and the remainder undefined,
    // so such values show as whole numbers.
    const float floor = std::floor(num);
    const float remainder = floor == 0.0f ? NAN : std::fmod(num, floor);
    if (remainder > 0.0f) return FormatFixed(num, 1, false, FloatDigits);
    return FormatFixed(num, 0, false, FloatDigits);
}

} // namespace game
