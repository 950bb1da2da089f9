#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace content {

// Scrolls the base texture of one renderer's own material at a steady speed: the moving
// steps of the escalators and other belts that nothing in the game drives.
class TextureScroller : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> Target;
    glm::vec2 Speed{0.0f, 1.0f}; // texture units per second

    glm::vec2 Offset() const { return mOffset; }

protected:
    void Update() override;

private:
    glm::vec2 mOffset{0.0f};
};

} // namespace content
