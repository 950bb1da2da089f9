/*
 * Parses colour text into 0..1 channels. Text starting with '#' is read as hex digits only, and
 * other text is looked up in a small table of lower-case names. Hex builds on TryParse and relies
 * on it leaving the output alone when it fails.
 */
#include "engine/render/Color.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {

// The value 0 to 15 of a hex digit in either case, or -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    const char* Name;
    glm::vec4 Value;
};

constexpr float K = 1.0f / 255.0f;
const std::array<NamedColor, 13> NamedColors{{
    {"red", {1, 0, 0, 1}},
    {"green", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"orange", {1, 128 * K, 0, 1}},
    {"purple", {160 * K, 32 * K, 240 * K, 1}},
    {"grey", {128 * K, 128 * K, 128 * K, 1}},
    {"gray", {128 * K, 128 * K, 128 * K, 1}},
    {"lightblue", {173 * K, 216 * K, 230 * K, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
}};

} // namespace

bool Color::TryParse(std::string_view text, glm::vec4& out) {
    if (!text.empty() && text.front() == '#') {
        const std::string_view digits = text.substr(1);
        const std::size_t n = digits.size();
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        std::array<int, 8> d{};
        for (std::size_t i = 0; i < n; ++i)
            if ((d[i] = HexDigit(digits[i])) < 0) return false;
        // Alpha starts at 1, so the forms without alpha digits come out opaque.
        glm::vec4 c{1.0f};
        if (n <= 4) {
            // Times 17 doubles the digit: in "#F80", F becomes 255 and 8 becomes 136 (0x88).
            for (std::size_t i = 0; i < n; ++i) c[static_cast<int>(i)] = static_cast<float>(d[i] * 17) * K;
        } else {
            for (std::size_t i = 0; i < n / 2; ++i)
                c[static_cast<int>(i)] = static_cast<float>(d[2 * i] * 16 + d[2 * i + 1]) * K;
        }
        out = c;
        return true;
    }
    std::string lower(text);
    // The cast matters because tolower is undefined for negative char values, which non-ASCII
    // bytes can be.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const NamedColor& named : NamedColors)
        if (lower == named.Name) {
            out = named.Value;
            return true;
        }
    return false;
}

glm::vec4 Color::Hex(std::string_view text) {
    glm::vec4 c{1.0f, 0.0f, 1.0f, 1.0f};
    // The result can be ignored, since a failed parse leaves the magenta in c.
    TryParse(text, c);
    return c;
}

} // namespace engine
