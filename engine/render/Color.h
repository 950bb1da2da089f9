#pragma once
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

// Colours are sRGB values from 0 to 1 in a glm::vec4 (r, g, b, a), drawn as given.
class Color {
public:
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a name (red, green, blue, white,
    // black, yellow, orange, purple, grey / gray, lightblue, cyan, magenta); names
    // are matched without regard to case. Returns false (and leaves `out`) otherwise.
    static bool TryParse(std::string_view text, glm::vec4& out);
    // The colour of a "#RRGGBB"-style literal; magenta when it does not parse, so a
    // typo shows on screen.
    static glm::vec4 Hex(std::string_view text);
    // Alpha replaced.
    static glm::vec4 WithAlpha(const glm::vec4& color, float alpha) { return {color.r, color.g, color.b, alpha}; }
};

} // namespace engine
