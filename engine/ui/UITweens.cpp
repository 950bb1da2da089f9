/*
 * Starts UI animations by handing Tweens::To a getter, a setter, an end value and a duration for
 * one property of a piece. The piece is passed twice: as the tween's target, and as a bare pointer
 * captured by the two lambdas. That pointer does not keep the piece alive, so the lambdas must not
 * run after the piece is gone.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::UITweens {

TweenHandle AnchorPos(RectTransform& rect, const glm::vec2& to, float duration) {
    RectTransform* r = &rect;
    return Tweens::To(
        rect, [r] { return r->AnchoredPosition; }, [r](const glm::vec2& p) { r->AnchoredPosition = p; }, to, duration);
}

// Writes x alone, so it can run beside AnchorPosY on the same rect, while AnchorPos sets both
// coordinates and would overwrite either.
TweenHandle AnchorPosX(RectTransform& rect, float to, float duration) {
    RectTransform* r = &rect;
    return Tweens::To(
        rect, [r] { return r->AnchoredPosition.x; }, [r](float x) { r->AnchoredPosition.x = x; }, to, duration);
}

TweenHandle AnchorPosY(RectTransform& rect, float to, float duration) {
    RectTransform* r = &rect;
    return Tweens::To(
        rect, [r] { return r->AnchoredPosition.y; }, [r](float y) { r->AnchoredPosition.y = y; }, to, duration);
}

TweenHandle Size(RectTransform& rect, const glm::vec2& to, float duration) {
    RectTransform* r = &rect;
    return Tweens::To(
        rect, [r] { return r->SizeDelta; }, [r](const glm::vec2& s) { r->SizeDelta = s; }, to, duration);
}

TweenHandle Fill(Image& image, float to, float duration) {
    Image* i = &image;
    return Tweens::To(
        image, [i] { return i->FillAmount; }, [i](float f) { i->FillAmount = f; }, to, duration);
}

// Changes alpha and leaves red, green and blue as they are.
TweenHandle Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Tweens::To(
        graphic, [g] { return g->Color.a; }, [g](float a) { g->Color.a = a; }, alpha, duration);
}

TweenHandle Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* c = &group;
    return Tweens::To(
        group, [c] { return c->Alpha; }, [c](float a) { c->Alpha = a; }, alpha, duration);
}

// Writes all four channels, alpha included, so a Fade running on the same graphic competes with it
// for Color.a.
TweenHandle Color(Graphic& graphic, const glm::vec4& to, float duration) {
    Graphic* g = &graphic;
    return Tweens::To(
        graphic, [g] { return g->Color; }, [g](const glm::vec4& c) { g->Color = c; }, to, duration);
}

} // namespace engine::UITweens
