/*
 * Keeps one renderer's override values in two lists, colours and floats, searched by name. Setting
 * a name again replaces its value, so each name has one entry, and a lookup that finds nothing
 * yields the caller's fallback, which lets a material's own value show through.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Material.h"

namespace engine {

namespace {
// Only the colour alias needs mapping, as a block holds no textures.
std::string_view Canonical(std::string_view name) { return name == "_Color" ? Material::BaseColor : name; }
} // namespace

void MaterialPropertyBlock::SetColor(std::string_view name, const glm::vec4& color) {
    name = Canonical(name);
    for (ColorEntry& e : mColors)
        if (e.Name == name) {
            e.Value = color;
            return;
        }
    mColors.push_back({std::string(name), color});
}

bool MaterialPropertyBlock::HasColor(std::string_view name) const {
    name = Canonical(name);
    for (const ColorEntry& e : mColors)
        if (e.Name == name) return true;
    return false;
}

// White can also be a stored value; HasColor tells the two cases apart.
glm::vec4 MaterialPropertyBlock::GetColor(std::string_view name) const { return ColorOr(name, glm::vec4(1.0f)); }

glm::vec4 MaterialPropertyBlock::ColorOr(std::string_view name, const glm::vec4& fallback) const {
    name = Canonical(name);
    for (const ColorEntry& e : mColors)
        if (e.Name == name) return e.Value;
    return fallback;
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    for (FloatEntry& e : mFloats)
        if (e.Name == name) {
            e.Value = value;
            return;
        }
    mFloats.push_back({std::string(name), value});
}

bool MaterialPropertyBlock::HasFloat(std::string_view name) const {
    for (const FloatEntry& e : mFloats)
        if (e.Name == name) return true;
    return false;
}

float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const {
    for (const FloatEntry& e : mFloats)
        if (e.Name == name) return e.Value;
    return fallback;
}

// Afterwards IsEmpty is true and lookups return their fallbacks again.
void MaterialPropertyBlock::Clear() {
    mColors.clear();
    mFloats.clear();
}

} // namespace engine
