#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Texture;

// Opaque: drawn first, writes depth. Transparent: alpha-blended after everything opaque,
// back to front.
enum class MaterialBlend { Opaque, Transparent };

// How a surface looks: named colours, numbers and textures read by the renderer's shader,
// shared by every renderer that uses it (change it once, every user changes). Give one
// renderer its own look with a MaterialPropertyBlock instead.
//
// Properties the renderer reads:
//   _BaseColor (alias _Color)      colour multiplied with the texture; alpha for Transparent
//   _BaseMap   (alias _MainTex)    texture, with tiling (scale) and offset
//   _EmissionColor                 colour added after lighting (lamps, screens)
// Other names are kept and can be read back (tweens of custom properties).
class Material {
public:
    static constexpr std::string_view BaseColor = "_BaseColor";
    static constexpr std::string_view BaseMap = "_BaseMap";
    static constexpr std::string_view EmissionColor = "_EmissionColor";

    std::string Name;
    MaterialBlend Blend = MaterialBlend::Opaque;
    bool Lit = true;          // false: the colour is drawn as is (signs, screens, effects)
    bool DoubleSided = false; // both sides drawn (flat cards, leaves)

    explicit Material(std::string name = "Material");
    // A shared material of one colour.
    static std::shared_ptr<Material> Create(std::string name, const glm::vec4& color = glm::vec4(1.0f));
    // A copy with its own properties (a renderer's private material).
    std::shared_ptr<Material> Clone() const;

    void SetColor(std::string_view name, const glm::vec4& color);
    // White when the colour was never set.
    glm::vec4 GetColor(std::string_view name) const;
    bool HasColor(std::string_view name) const;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasFloat(std::string_view name) const;

    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    // Tiling and offset of a texture: uv * scale + offset. Scale starts at (1, 1).
    void SetTextureOffset(std::string_view name, const glm::vec2& offset);
    void SetTextureScale(std::string_view name, const glm::vec2& scale);
    glm::vec2 GetTextureOffset(std::string_view name) const;
    glm::vec2 GetTextureScale(std::string_view name) const;

    // The base colour, the base texture and its tiling in one go (what the shader reads).
    glm::vec4 GetBaseColor() const { return GetColor(BaseColor); }
    void SetBaseColor(const glm::vec4& color) { SetColor(BaseColor, color); }
    glm::vec4 BaseMapScaleOffset() const; // (scale.x, scale.y, offset.x, offset.y)

    // Unique per material, for sorting draws.
    std::uint32_t Id() const { return mId; }

private:
    struct ColorProperty {
        std::string Name;
        glm::vec4 Value;
    };
    struct FloatProperty {
        std::string Name;
        float Value;
    };
    struct TextureProperty {
        std::string Name;
        std::shared_ptr<Texture> Value;
        glm::vec2 Scale{1.0f};
        glm::vec2 Offset{0.0f};
    };
    TextureProperty* FindTexture(std::string_view name);
    const TextureProperty* FindTexture(std::string_view name) const;
    TextureProperty& TextureSlot(std::string_view name);

    std::uint32_t mId;
    std::vector<ColorProperty> mColors;
    std::vector<FloatProperty> mFloats;
    std::vector<TextureProperty> mTextures;
};

} // namespace engine
