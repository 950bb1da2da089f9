#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Material;
class MeshRenderer;

// Scrolls the base texture of a material: moving belts, escalator steps, conveyor
// surfaces. The material is either one renderer's own (Target) or one shared by several
// renderers (SharedMaterial, which wins when both are set). A scroller moves by itself at
// Speed; a belt whose pace follows the game's rules leaves Speed at zero and calls
// Scroll with each step's distance instead. The offset wraps into [0, 1): whole texture
// repeats look the same, and a belt that runs for hours keeps its precision.
class TextureScroller : public Component {
public:
    Ref<MeshRenderer> Target;
    std::shared_ptr<Material> SharedMaterial;
    glm::vec2 Speed{0.0f}; // texture units per second, applied every frame

    // Moves the texture by `distance` texture units and shows it.
    void Scroll(glm::vec2 distance);
    // Puts the texture back at (0, 0).
    void ResetOffset();
    glm::vec2 Offset() const { return mOffset; }

    // The scroller of a renderer's own material: the one on its object, added when it has
    // none. Null for no renderer.
    static TextureScroller* Of(MeshRenderer* renderer);

protected:
    void Update() override;

private:
    void Apply();

    glm::vec2 mOffset{0.0f};
};

} // namespace engine
