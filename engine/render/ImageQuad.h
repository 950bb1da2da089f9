#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Texture;

// A flat picture standing in the world: icons over units, arrows, progress fills. Like
// a TextLabel it lies in the local xy plane facing -z; it is alpha-blended.
class ImageQuad : public Component {
public:
    glm::vec2 Size{1.0f};               // world units (before the transform's scale)
    glm::vec2 Pivot{0.5f};              // 0..1: which point of the picture sits on the transform
    glm::vec4 Color{1.0f};              // multiplied with the texture
    std::shared_ptr<Texture> Image;     // null: plain colour
    glm::vec4 UvRect{0.0f, 0.0f, 1.0f, 1.0f}; // x, y, width, height of the texture shown
    bool Billboard = false;             // turn to face the camera squarely

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
