/*
 * Stores a material's properties as three short lists, for colours, floats and textures, each
 * searched from the front by name. Setters overwrite a matching entry or append one, so a name
 * occurs once per list; getters return a default when nothing matches. Colour and texture names
 * pass through Canonical first, so an alias and its main name reach the same entry, while float
 * names are compared as given.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {
std::uint32_t gNextMaterialId = 1;

// Older property names used by some of the game's data: the same slots.
std::string_view Canonical(std::string_view name) {
    // The result views either a constant or the caller's text, so it must be copied into a string
    // before it is stored.
    if (name == "_Color") return Material::BaseColor;
    if (name == "_MainTex") return Material::BaseMap;
    return name;
}
} // namespace

Material::Material(std::string name) : Name(std::move(name)), mId(gNextMaterialId++) {}

std::shared_ptr<Material> Material::Create(std::string name, const glm::vec4& color) {
    auto m = std::make_shared<Material>(std::move(name));
    m->SetColor(BaseColor, color);
    return m;
}

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(Name);
    // The assignment below copies the id too. The new material's own id is saved here and put back
    // afterwards, or both would sort as one material. Texture pointers are copied, so the clone
    // shares the texture objects.
    const std::uint32_t id = m->mId;
    *m = *this;
    m->mId = id;
    return m;
}

void Material::SetColor(std::string_view name, const glm::vec4& color) {
    name = Canonical(name);
    for (ColorProperty& p : mColors)
        if (p.Name == name) {
            p.Value = color;
            return;
        }
    mColors.push_back({std::string(name), color});
}

glm::vec4 Material::GetColor(std::string_view name) const {
    name = Canonical(name);
    for (const ColorProperty& p : mColors)
        if (p.Name == name) return p.Value;
    return glm::vec4(1.0f);
}

bool Material::HasColor(std::string_view name) const {
    name = Canonical(name);
    for (const ColorProperty& p : mColors)
        if (p.Name == name) return true;
    return false;
}

void Material::SetFloat(std::string_view name, float value) {
    for (FloatProperty& p : mFloats)
        if (p.Name == name) {
            p.Value = value;
            return;
        }
    mFloats.push_back({std::string(name), value});
}

float Material::GetFloat(std::string_view name, float fallback) const {
    for (const FloatProperty& p : mFloats)
        if (p.Name == name) return p.Value;
    return fallback;
}

bool Material::HasFloat(std::string_view name) const {
    for (const FloatProperty& p : mFloats)
        if (p.Name == name) return true;
    return false;
}

Material::TextureProperty* Material::FindTexture(std::string_view name) {
    name = Canonical(name);
    for (TextureProperty& p : mTextures)
        if (p.Name == name) return &p;
    return nullptr;
}

const Material::TextureProperty* Material::FindTexture(std::string_view name) const {
    name = Canonical(name);
    for (const TextureProperty& p : mTextures)
        if (p.Name == name) return &p;
    return nullptr;
}

// Finds or creates the entry, so tiling can be set before there is a texture. The reference holds
// only until another texture entry is appended, which may move the list.
Material::TextureProperty& Material::TextureSlot(std::string_view name) {
    if (TextureProperty* p = FindTexture(name)) return *p;
    mTextures.push_back({std::string(Canonical(name)), nullptr});
    return mTextures.back();
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    TextureSlot(name).Value = std::move(texture);
}

// Null means either no entry or an entry that so far has only tiling or offset.
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const TextureProperty* p = FindTexture(name);
    return p ? p->Value : nullptr;
}

void Material::SetTextureOffset(std::string_view name, const glm::vec2& offset) { TextureSlot(name).Offset = offset; }
void Material::SetTextureScale(std::string_view name, const glm::vec2& scale) { TextureSlot(name).Scale = scale; }

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    const TextureProperty* p = FindTexture(name);
    return p ? p->Offset : glm::vec2(0.0f);
}

glm::vec2 Material::GetTextureScale(std::string_view name) const {
    const TextureProperty* p = FindTexture(name);
    return p ? p->Scale : glm::vec2(1.0f);
}

glm::vec4 Material::BaseMapScaleOffset() const {
    const TextureProperty* p = FindTexture(BaseMap);
    // Without an entry the result leaves uv unchanged: scale 1, offset 0.
    return p ? glm::vec4(p->Scale, p->Offset) : glm::vec4(1.0f, 1.0f, 0.0f, 0.0f);
}

} // namespace engine
