/*
 * Keeps a running texture offset and writes it to a material after each change. Update turns Speed
 * into a distance for Scroll; Scroll and ResetOffset both end in Apply, which chooses the
 * material.
 */
#include "engine/render/TextureScroller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void TextureScroller::Update() {
    if (Speed != glm::vec2(0.0f)) Scroll(Speed * Time::DeltaTime());
}

void TextureScroller::Scroll(glm::vec2 distance) {
    mOffset += distance;
    // floor rounds down, so backward scrolling wraps too: 1.25 becomes 0.25 and -0.25 becomes
    // 0.75.
    mOffset -= glm::floor(mOffset);
    Apply();
}

void TextureScroller::ResetOffset() {
    mOffset = glm::vec2(0.0f);
    Apply();
}

TextureScroller* TextureScroller::Of(MeshRenderer* renderer) {
    if (!renderer) return nullptr;
    GameObject& go = renderer->GetGameObject();
    TextureScroller* scroller = go.GetComponent<TextureScroller>();
    if (!scroller) scroller = &go.AddComponent<TextureScroller>();
    // A scroller that was already there is pointed at this renderer as well.
    scroller->Target = renderer;
    return scroller;
}

void TextureScroller::Apply() {
    Material* material = SharedMaterial.get();
    if (!material)
        if (MeshRenderer* renderer = Target.Get()) material = renderer->GetMaterial();
    if (material) material->SetTextureOffset(Material::BaseMap, mOffset);
}

} // namespace engine
