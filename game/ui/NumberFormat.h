#pragma once
#include <string>

namespace game {

// Number texts of the screens that are not shortened.
class NumberFormat {
public:
    NumberFormat() = delete;

    // A general number of at most `significantDigits` significant digits, point as the
    // decimal separator, no trailing zeros: 1.5 -> "1.5", 2 -> "2", 12.6000004 -> "12.6";
    // very large or very small values in exponent form ("1.5E+07").
    static std::string General(double value, int significantDigits = 7);
};

} // namespace game
