/*
 * Keeps the ids of pressing and hovering pointers in two lists, from which CurrentState works out
 * the state afresh on each call. ApplyState compares that with the state last shown and either
 * sets the graphic's tint or starts a fade, which Update advances. Update calls ApplyState first,
 * because interactability can change without a pointer event.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const { return Interactable && CanvasGroup::EffectiveState(GetGameObject()).Interactable; }

SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsHovered()) return IsPressed() ? SelectionState::Pressed : SelectionState::Highlighted;
    return SelectionState::Normal;
}

Graphic* Selectable::GetTargetGraphic() {
    if (Graphic* g = TargetGraphic.Get()) return g;
    // A graphic that was set and has since gone is not replaced by the object's own; only an empty
    // reference goes on to the lookup, and what that finds is kept.
    if (TargetGraphic.IsDangling()) return nullptr;
    Graphic* own = GetComponent<Graphic>();
    if (own) TargetGraphic = own;
    return own;
}

namespace {
void AddId(std::vector<int>& ids, int id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}
void RemoveId(std::vector<int>& ids, int id) { std::erase(ids, id); }
} // namespace

void Selectable::OnPointerDown(PointerEventData& eventData) {
    AddId(mPressedBy, eventData.PointerId);
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    RemoveId(mPressedBy, eventData.PointerId);
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData& eventData) {
    AddId(mHoveredBy, eventData.PointerId);
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData& eventData) {
    RemoveId(mHoveredBy, eventData.PointerId);
    ApplyState(false);
}

void Selectable::OnEnable() { ApplyState(true); }

void Selectable::OnDisable() {
    mPressedBy.clear();
    mHoveredBy.clear();
    mFading = false;
    mHasShown = false;
    if (Graphic* g = GetTargetGraphic()) g->TintColor = ColorOf(SelectionState::Normal);
}

void Selectable::Update() {
    ApplyState(false);
    if (!mFading) return;
    Graphic* g = GetTargetGraphic();
    if (!g) {
        mFading = false;
        return;
    }
    mFadeElapsed += Time::UnscaledDeltaTime();
    // With a FadeDuration of 0.1, 0.025 seconds elapsed give t = 0.25. The clamp makes a long
    // frame end exactly on mFadeTo.
    const float t = Colors.FadeDuration > 0.0f ? std::min(1.0f, mFadeElapsed / Colors.FadeDuration) : 1.0f;
    g->TintColor = glm::mix(mFadeFrom, mFadeTo, t);
    if (t >= 1.0f) mFading = false;
}

glm::vec4 Selectable::ColorOf(SelectionState state) const {
    glm::vec4 c = Colors.NormalColor;
    switch (state) {
    case SelectionState::Normal: c = Colors.NormalColor; break;
    case SelectionState::Highlighted: c = Colors.HighlightedColor; break;
    case SelectionState::Pressed: c = Colors.PressedColor; break;
    case SelectionState::Disabled: c = Colors.DisabledColor; break;
    }
    // The multiplier scales alpha too: a disabled alpha of 0.5 with a multiplier of 2 gives 1.
    return c * Colors.ColorMultiplier;
}

void Selectable::ApplyState(bool instant) {
    const SelectionState state = CurrentState();
    // Without this return, the call from Update would restart the fade every frame and it would
    // never finish.
    if (!instant && mHasShown && state == mShown) return;
    mShown = state;
    mHasShown = true;
    Graphic* g = GetTargetGraphic();
    if (!g) {
        mFading = false;
        return;
    }
    const glm::vec4 target = ColorOf(state);
    if (instant || Colors.FadeDuration <= 0.0f) {
        g->TintColor = target;
        mFading = false;
        return;
    }
    // Starting from the present tint keeps a state change in mid-fade from making the colour jump.
    mFadeFrom = g->TintColor;
    mFadeTo = target;
    mFadeElapsed = 0.0f;
    mFading = true;
}

} // namespace engine
