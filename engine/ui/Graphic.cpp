/*
 * Ties a graphic to its RectTransform, which Awake ensures exists and the default hit test asks.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::GetRectTransform() const {
    if (RectTransform* rect = GetComponent<RectTransform>()) return *rect;
    // Const callers reach this too, so a hit test may add the component.
    return GetGameObject().AddComponent<RectTransform>();
}

bool Graphic::Raycast(const glm::vec2& screenPixels) const { return GetRectTransform().ContainsScreenPoint(screenPixels); }

void Graphic::Awake() { GetRectTransform(); }

} // namespace engine
