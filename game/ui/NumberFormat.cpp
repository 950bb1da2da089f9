/*
 * Turns a double into compact text, handling NaN and the infinities before the printf formatting.
 */
#include "game/ui/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

std::string NumberFormat::General(double value, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Digits are held to 1 through 17; with 7, 12345678 gives "1.234568E+07".
    std::snprintf(buffer, sizeof buffer, "%.*G", std::clamp(significantDigits, 1, 17), value);
    std::string text = buffer;
    // "-0" reads as "0".
    if (text == "-0") text = "0";
    return text;
}

} // namespace game
