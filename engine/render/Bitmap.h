#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// An RGBA picture in memory, rows from the top down (as it is seen on screen):
// a captured frame, ready to check or to save as a PNG.
struct Bitmap {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels; // 4 bytes a pixel

    bool Empty() const { return Width <= 0 || Height <= 0; }
    // The colour (0..1) at column x from the left, row y from the top; clamped to the picture.
    glm::vec4 PixelAt(int x, int y) const;
    // Writes a PNG file; false (and one error line) when it cannot.
    bool SavePng(const std::string& path) const;
};

} // namespace engine
