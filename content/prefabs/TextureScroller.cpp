#include "content/prefabs/TextureScroller.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace content {

void TextureScroller::Update() {
    engine::MeshRenderer* renderer = Target.Get();
    if (!renderer) return;
    mOffset += Speed * engine::Time::DeltaTime();
    // Whole texture repeats look the same: keep the offset small so it never loses precision.
    mOffset -= glm::floor(mOffset);
    if (engine::Material* material = renderer->GetMaterial())
        material->SetTextureOffset(engine::Material::BaseMap, mOffset);
}

} // namespace content
