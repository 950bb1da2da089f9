#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ChangeStamp.h"

namespace engine {

namespace gl {
struct TextureObject;
}

enum class TextureFormat { Rgba8, R8 };
// Point: blocky; Bilinear: smooth; Trilinear: smooth and mipmapped (no shimmer far away).
enum class TextureFilter { Point, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

// An image for materials, images and text, kept in memory and sent to the GPU when drawn.
// Pixels are sRGB bytes, row by row from the bottom (v = 0) up, 4 bytes a pixel for Rgba8
// and 1 for R8. There are no image files: textures are made from pixels.
class Texture {
public:
    TextureFilter Filter = TextureFilter::Trilinear;
    TextureWrap Wrap = TextureWrap::Repeat;

    // Width * height pixels of the format; returns nullptr (and logs) when the sizes do not match.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> pixels,
        TextureFormat format = TextureFormat::Rgba8);
    // Made from a colour per pixel (x, y from the bottom-left).
    static std::shared_ptr<Texture> FromFunction(int width, int height, const std::function<glm::vec4(int x, int y)>& pixel);

    // --- procedural textures (shared, made once)
    static std::shared_ptr<Texture> White();
    // `cells` x `cells` squares alternating a and b, `size` pixels square.
    static std::shared_ptr<Texture> Checker(int size, int cells, const glm::vec4& a, const glm::vec4& b);
    // `count` bands across v (each band runs along u), a then b, `fill` the share of a in each band.
    static std::shared_ptr<Texture> Stripes(int size, int count, const glm::vec4& a, const glm::vec4& b,
        float fill = 0.5f);
    // White disc whose alpha falls off smoothly to the rim: particles and blob shadows.
    static std::shared_ptr<Texture> SoftCircle(int size = 64, float hardness = 0.0f);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    TextureFormat Format() const { return mFormat; }
    int BytesPerPixel() const { return mFormat == TextureFormat::R8 ? 1 : 4; }
    const std::vector<std::uint8_t>& Pixels() const { return mPixels; }
    // Edit in place, then MarkChanged.
    std::vector<std::uint8_t>& MutablePixels() { return mPixels; }
    void MarkChanged() { mVersion = NextChangeStamp(); }
    // Changes with every MarkChanged; no other texture has had it (NextChangeStamp).
    std::uint64_t Version() const { return mVersion; }
    // The colour at (x, y), 0..1; R8 textures give (v, v, v, 1).
    glm::vec4 PixelAt(int x, int y) const;

    // For the renderer: the GPU copy, made and refreshed when drawn.
    std::unique_ptr<gl::TextureObject>& GpuSlot() const { return mGpu; }

private:
    Texture(int width, int height, TextureFormat format, std::vector<std::uint8_t> pixels);

    int mWidth;
    int mHeight;
    TextureFormat mFormat;
    std::vector<std::uint8_t> mPixels;
    std::uint64_t mVersion = NextChangeStamp();
    mutable std::unique_ptr<gl::TextureObject> mGpu;
};

} // namespace engine
