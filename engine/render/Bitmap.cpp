/*
 * Reads single pixels out of an RGBA byte picture and writes the whole picture as a PNG through
 * stb_image_write, whose implementation is compiled into this source. Both methods handle a
 * picture with no area first, before they touch the pixel data.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/core/Log.h"

namespace engine {

glm::vec4 Bitmap::PixelAt(int x, int y) const {
    if (Empty()) return glm::vec4(0.0f);
    x = std::clamp(x, 0, Width - 1);
    y = std::clamp(y, 0, Height - 1);
    // Widened to size_t before multiplying, so a large picture does not overflow int. With Width
    // 10, pixel (3, 2) is (2 * 10 + 3) * 4 = byte 92.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)) * 4;
    constexpr float k = 1.0f / 255.0f;
    return {Pixels[i] * k, Pixels[i + 1] * k, Pixels[i + 2] * k, Pixels[i + 3] * k};
}

bool Bitmap::SavePng(const std::string& path) const {
    // stb reads Width * Height * 4 bytes without knowing the vector's length, so a short buffer
    // must stop here.
    if (Empty() || Pixels.size() < static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) * 4) {
        Log::Error("Bitmap: nothing to save to " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), Width, Height, 4, Pixels.data(), Width * 4)) {
        Log::Error("Bitmap: cannot write " + path);
        return false;
    }
    return true;
}

} // namespace engine
