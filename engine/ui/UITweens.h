#pragma once
#include <glm/glm.hpp>

#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tweens of UI pieces; each has its piece as its target (Tweens::Kill(piece) stops them)
// and runs in the piece's scene. Scale and rotation are the object's Transform: use
// Tweens::Scale and Tweens::LocalRotate for those.
namespace UITweens {
TweenHandle AnchorPos(RectTransform& rect, const glm::vec2& to, float duration);
TweenHandle AnchorPosX(RectTransform& rect, float to, float duration);
TweenHandle AnchorPosY(RectTransform& rect, float to, float duration);
TweenHandle Size(RectTransform& rect, const glm::vec2& to, float duration);
TweenHandle Fill(Image& image, float to, float duration);
TweenHandle Fade(Graphic& graphic, float alpha, float duration);  // Color's alpha
TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
TweenHandle Color(Graphic& graphic, const glm::vec4& to, float duration);
} // namespace UITweens

} // namespace engine
