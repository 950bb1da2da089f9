#pragma once
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

// Names of the cases of parameterised suites, as GoogleTest takes them ([A-Za-z0-9_]): they
// read in the test list (ctest -N) and stay the same from build to build, unlike the byte
// dumps of the parameters that a suite without names gets.
//     INSTANTIATE_TEST_SUITE_P(Tiers, UnlockTiers, ::testing::Values(...),
//         [](const auto& info) { return tests::CaseName(info.param.What); });
namespace tests {

// "none complete: the first tier opens" -> "NoneCompleteTheFirstTierOpens": the words
// (runs of letters and digits) each begun in capitals and joined.
inline std::string CaseName(std::string_view text) {
    std::string name;
    bool wordStart = true;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return name.empty() ? "Unnamed" : name;
}

// A number as a name part: 2 -> "2", 0.25 -> "0_25", -1.5 -> "Minus1_5".
inline std::string NumberName(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::abs(value));
    std::string name = value < 0 ? "Minus" : "";
    for (const char* c = text; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

} // namespace tests
