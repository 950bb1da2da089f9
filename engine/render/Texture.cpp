/*
 * Builds textures in memory from raw bytes, from a colour function, or as stock patterns.
 * FromFunction turns colours into bytes and hands them to FromPixels, which checks the byte count
 * before it calls the private constructor. The patterns first bring their arguments into range,
 * then spell them into a text key and pass it to the current ShapeLibrary with a function that
 * makes the texture. Callers with the same key can hold the same object, so a change to its pixels
 * or filter reaches all of them.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/gl/GlDevice.h"

namespace engine {

namespace {

// Clamping first keeps the cast from wrapping; rounding is to the nearest level, so 0.5 gives
// 127.5 and is stored as 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void PutPixel(std::vector<std::uint8_t>& pixels, std::size_t index, const glm::vec4& c) {
    pixels[index * 4 + 0] = ToByte(c.r);
    pixels[index * 4 + 1] = ToByte(c.g);
    pixels[index * 4 + 2] = ToByte(c.b);
    pixels[index * 4 + 3] = ToByte(c.a);
}

// Four decimals are much finer than one byte level (1/255, about 0.0039), so colours that share a
// key differ by at most one level in a channel.
std::string ColorKey(const glm::vec4& c) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f,%.4f,%.4f,%.4f", c.r, c.g, c.b, c.a);
    return buffer;
}

// Made once per pattern and size by the current ShapeLibrary.
std::shared_ptr<Texture> CachedTexture(const std::string& key, const std::function<std::shared_ptr<Texture>()>& make) {
    return ShapeLibrary::Current().GetTexture(key, make);
}

} // namespace

Texture::Texture(int width, int height, TextureFormat format, std::vector<std::uint8_t> pixels)
    : mWidth(width), mHeight(height), mFormat(format), mPixels(std::move(pixels)) {}

// Defined here because the header only declares gl::TextureObject, and deleting the GPU copy needs
// its full type.
Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> pixels, TextureFormat format) {
    const std::size_t bpp = format == TextureFormat::R8 ? 1 : 4;
    // The signs are tested before the product, since a negative size would become huge as a
    // size_t. A 2 x 2 image needs 16 bytes as Rgba8 and 4 as R8.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bpp) {
        Log::Error("Texture::FromPixels: " + std::to_string(pixels.size()) + " bytes do not make a " +
                   std::to_string(width) + " x " + std::to_string(height) + " image");
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(width, height, format, std::move(pixels)));
}

std::shared_ptr<Texture> Texture::FromFunction(int width, int height, const std::function<glm::vec4(int, int)>& pixel) {
    // Sizes below 1 become 1, so the byte count always fits and FromPixels does not return null
    // from here.
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            PutPixel(pixels, static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x),
                pixel(x, y));
    return FromPixels(width, height, std::move(pixels));
}

glm::vec4 Texture::PixelAt(int x, int y) const {
    // Coordinates outside the image read the nearest edge pixel, whatever Wrap says.
    x = std::clamp(x, 0, mWidth - 1);
    y = std::clamp(y, 0, mHeight - 1);
    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(x);
    constexpr float k = 1.0f / 255.0f;
    if (mFormat == TextureFormat::R8) {
        const float v = mPixels[i] * k;
        return {v, v, v, 1.0f};
    }
    return {mPixels[i * 4] * k, mPixels[i * 4 + 1] * k, mPixels[i * 4 + 2] * k, mPixels[i * 4 + 3] * k};
}

std::shared_ptr<Texture> Texture::White() {
    return CachedTexture("white", [] {
        auto t = FromPixels(4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255));
        t->Filter = TextureFilter::Point;
        return t;
    });
}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, const glm::vec4& a, const glm::vec4& b) {
    size = std::max(size, 2);
    // No more cells than pixels, so that each cell is at least one pixel wide.
    cells = std::clamp(cells, 1, size);
    // The key is made from the clamped values: for a size of 8, asking for 20 cells or for 8 gives
    // the same texture.
    const std::string key = "checker " + std::to_string(size) + " " + std::to_string(cells) + " " + ColorKey(a) + " " + ColorKey(b);
    return CachedTexture(key, [&] {
        // Multiplying before dividing spreads uneven sizes: 8 pixels in 3 cells give columns of 3,
        // 3 and 2. With 2 cells, pixel (4, 0) has the sum 1 and gets b, while (4, 4) has the sum 2
        // and gets a.
        return FromFunction(size, size, [&](int x, int y) { return (x * cells / size + y * cells / size) % 2 == 0 ? a : b; });
    });
}

std::shared_ptr<Texture> Texture::Stripes(int size, int count, const glm::vec4& a, const glm::vec4& b, float fill) {
    size = std::max(size, 2);
    count = std::clamp(count, 1, size);
    const std::string key = "stripes " + std::to_string(size) + " " + std::to_string(count) + " " + ColorKey(a) + " " +
                            ColorKey(b) + " " + std::to_string(fill);
    return CachedTexture(key, [&] {
        return FromFunction(size, size, [&](int, int y) {
            // Measured at the pixel's centre. With size 8 and count 2, rows 0 and 1 lie at 0.125
            // and 0.375 of the first band and get a at a fill of 0.5; rows 2 and 3, at 0.625 and
            // 0.875, get b.
            const float band = (static_cast<float>(y) + 0.5f) * static_cast<float>(count) / static_cast<float>(size);
            return band - std::floor(band) < fill ? a : b;
        });
    });
}

std::shared_ptr<Texture> Texture::SoftCircle(int size, float hardness) {
    size = std::max(size, 4);
    // Stays below 1 because the fall-off divides by 1 - hardness.
    hardness = std::clamp(hardness, 0.0f, 0.99f);
    const std::string key = "softcircle " + std::to_string(size) + " " + std::to_string(hardness);
    return CachedTexture(key, [&] {
        const float half = 0.5f * static_cast<float>(size);
        auto t = FromFunction(size, size, [&](int x, int y) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Full alpha inside `hardness`, then a smooth fall to nothing at the rim.
            float k = std::clamp((r - hardness) / (1.0f - hardness), 0.0f, 1.0f);
            // Smoothstep, turned over: at hardness 0.5 a radius of 0.75 gives k = 0.5 and alpha
            // 0.5. Corners lie beyond radius 1, where k is 1 and alpha 0.
            k = 1.0f - k * k * (3.0f - 2.0f * k);
            return glm::vec4(1.0f, 1.0f, 1.0f, k);
        });
        // Clamping keeps filtering at one edge from mixing in texels of the opposite edge.
        t->Wrap = TextureWrap::Clamp;
        t->Filter = TextureFilter::Bilinear;
        return t;
    });
}

} // namespace engine
