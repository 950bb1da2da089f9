#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// --- handlers

template <class I>
bool HasHandler(const GameObject& go) {
    for (const auto& c : go.Components())
        if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

// The first object from `go` up through its ancestors with an active, enabled handler.
template <class I>
GameObject* HandlerOf(GameObject* go) {
    for (; go; go = go->ParentObject())
        if (HasHandler<I>(*go)) return go;
    return nullptr;
}

// Hands the event to every active, enabled handler on `go`. Handlers may destroy or
// deactivate anything, this object included: each one is checked again before its call.
template <class I, class Call>
void Execute(GameObject* go, PointerEventData& data, Call call) {
    if (!go) return;
    const Ref<GameObject> object(go);
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->Components())
        if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    for (const Ref<Component>& target : targets) {
        Component* c = target.Get();
        if (!object || !c || !c->IsActiveAndEnabled()) continue;
        data.Used = false;
        call(*dynamic_cast<I*>(c), data);
    }
}

// --- raycasting

struct Candidate {
    Graphic* Target;
};

CanvasGroup::State WithGroupsOf(const CanvasGroup::State& above, const GameObject& go) {
    CanvasGroup::State own;
    bool ignoreAbove = false;
    for (const CanvasGroup* group : go.GetComponents<CanvasGroup>()) {
        if (!group->Enabled()) continue;
        own.Alpha *= group->Alpha;
        own.Interactable = own.Interactable && group->Interactable;
        own.BlocksRaycasts = own.BlocksRaycasts && group->BlocksRaycasts;
        ignoreAbove = ignoreAbove || group->IgnoreParentGroups;
    }
    if (ignoreAbove) return own;
    return {above.Alpha * own.Alpha, above.Interactable && own.Interactable, above.BlocksRaycasts && own.BlocksRaycasts};
}

// The raycast targets of a canvas in drawing order (a parent before its children). A
// canvas below is hit in its own turn.
void CollectTargets(const GameObject& go, const CanvasGroup::State& above, bool canvasRoot, std::vector<Candidate>& out) {
    if (!go.ActiveInHierarchy() || go.IsBeingDestroyed()) return;
    if (!canvasRoot)
        if (const Canvas* inner = go.GetComponent<Canvas>(); inner && inner->Enabled()) return;
    const CanvasGroup::State state = WithGroupsOf(above, go);
    if (state.BlocksRaycasts)
        for (Graphic* g : go.GetComponents<Graphic>())
            if (g->RaycastTarget && g->IsActiveAndEnabled()) out.push_back({g});
    for (std::size_t i = 0, n = go.ChildCount(); i < n; ++i) CollectTargets(go.ChildAt(i), state, false, out);
}

// The objects from `go` up to the top, deepest first.
std::vector<Ref<GameObject>> ChainOf(GameObject* go) {
    std::vector<Ref<GameObject>> chain;
    for (; go; go = go->ParentObject()) chain.emplace_back(go);
    return chain;
}

bool InChain(const std::vector<Ref<GameObject>>& chain, const GameObject* go) {
    return std::any_of(chain.begin(), chain.end(), [go](const Ref<GameObject>& r) { return r.Get() == go; });
}

} // namespace

// One pointer from press to release.
struct EventSystem::Tracked {
    PointerEventData Data;
    std::vector<Ref<GameObject>> Hovered; // the chain it entered, when it sends enter / exit
    float ThresholdPixels = 10.0f;
    bool OverUI = false;     // the press hit a raycast target
    bool DragTaken = false;  // a drag handler took a drag: no click
    bool Released = false;   // up (or cancel) delivered; listed until the touch goes away
    bool Seen = false;       // listed by Input this frame
};

struct EventSystem::State {
    std::vector<std::unique_ptr<Tracked>> Pointers;
    PointerEventData Mouse;                    // the hovering mouse (PointerId -1)
    std::vector<Ref<GameObject>> MouseHovered;

    Tracked* Find(int id) {
        for (auto& p : Pointers)
            if (p->Data.PointerId == id) return p.get();
        return nullptr;
    }
    const Tracked* Find(int id) const {
        for (const auto& p : Pointers)
            if (p->Data.PointerId == id) return p.get();
        return nullptr;
    }
};

namespace {

// Moves a pointer's hover to `hit` and its chain: exit to every object left (deepest
// first), then enter to every object newly under it (deepest first).
void SetHover(std::vector<Ref<GameObject>>& hovered, GameObject* hit, PointerEventData& data) {
    const Ref<GameObject> target(hit);
    std::vector<Ref<GameObject>> next = ChainOf(hit);
    const std::vector<Ref<GameObject>> previous = hovered;
    hovered.clear();
    for (const Ref<GameObject>& old : previous) {
        GameObject* go = old.Get();
        if (!go || InChain(next, go)) continue;
        data.PointerEnter = target;
        Execute<IPointerExitHandler>(go, data, [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); });
    }
    for (const Ref<GameObject>& now : next) {
        GameObject* go = now.Get();
        if (!go) continue;
        hovered.push_back(now);
        if (InChain(previous, go)) continue;
        data.PointerEnter = target;
        Execute<IPointerEnterHandler>(go, data, [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); });
    }
    data.PointerEnter = target;
}

} // namespace

EventSystem::EventSystem(Scene& scene) : mScene(scene), mState(std::make_unique<State>()) {
    mState->Mouse.PointerId = -1;
}

EventSystem::~EventSystem() = default;

std::vector<GameObject*> EventSystem::RaycastAll(const glm::vec2& screenPixels) const {
    std::vector<GameObject*> hits;
    const std::vector<Canvas*> canvases = Canvas::ActiveCanvases(mScene);
    std::vector<Candidate> targets;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const GameObject& root = (*it)->GetGameObject();
        const GameObject* parent = root.ParentObject();
        const CanvasGroup::State above = parent ? CanvasGroup::EffectiveState(*parent) : CanvasGroup::State{};
        targets.clear();
        CollectTargets(root, above, true, targets);
        for (auto t = targets.rbegin(); t != targets.rend(); ++t)
            if (t->Target->Raycast(screenPixels)) hits.push_back(&t->Target->GetGameObject());
    }
    // Two graphics on one object hit it once.
    std::vector<GameObject*> unique;
    for (GameObject* go : hits)
        if (std::find(unique.begin(), unique.end(), go) == unique.end()) unique.push_back(go);
    return unique;
}

GameObject* EventSystem::RaycastTopmost(const glm::vec2& screenPixels) const {
    const std::vector<GameObject*> hits = RaycastAll(screenPixels);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    const Tracked* p = mState->Find(pointerId);
    return p && p->OverUI;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    const Tracked* p = mState->Find(pointerId);
    return p ? &p->Data : nullptr;
}

float EventSystem::PixelsPerUnit(GameObject* hit) const {
    if (hit)
        if (const RectTransform* rt = hit->GetComponent<RectTransform>())
            if (const Canvas* canvas = rt->RootCanvas()) return canvas->ScaleFactor();
    const std::vector<Canvas*> canvases = Canvas::ActiveCanvases(mScene);
    return canvases.empty() ? 1.0f : canvases.front()->ScaleFactor();
}

void EventSystem::Press(Tracked& p, const Touch& touch, bool sendHover) {
    PointerEventData& d = p.Data;
    d.Position = d.PressPosition = touch.Position;
    d.Delta = glm::vec2(0.0f);
    d.EligibleForClick = true;

    const Ref<GameObject> hit(RaycastTopmost(touch.Position));
    p.OverUI = hit.Get() != nullptr;
    p.ThresholdPixels = DragThreshold * PixelsPerUnit(hit.Get());
    if (sendHover)
        SetHover(p.Hovered, hit.Get(), d);
    else
        d.PointerEnter = hit;

    const Ref<GameObject> down(HandlerOf<IPointerDownHandler>(hit.Get()));
    Execute<IPointerDownHandler>(down.Get(), d, [](IPointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); });
    d.PointerPress = down ? down : Ref<GameObject>(HandlerOf<IPointerClickHandler>(hit.Get()));
    d.PointerDrag = HandlerOf<IDragHandler>(hit.Get());
    d.EligibleForClick = d.PointerPress.Get() != nullptr;
}

void EventSystem::Move(Tracked& p, const Touch& touch, bool sendHover) {
    PointerEventData& d = p.Data;
    d.Delta = touch.Position - d.Position;
    d.Position = touch.Position;

    GameObject* hit = RaycastTopmost(touch.Position);
    if (sendHover)
        SetHover(p.Hovered, hit, d);
    else
        d.PointerEnter = hit;

    if (!d.Dragging && glm::length(d.Position - d.PressPosition) > p.ThresholdPixels) {
        d.Dragging = true;
        if (GameObject* drag = d.PointerDrag.Get(); drag && HasHandler<IDragHandler>(*drag)) {
            p.DragTaken = true;
            Execute<IBeginDragHandler>(drag, d, [](IBeginDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); });
        }
    }
    if (p.DragTaken && d.Delta != glm::vec2(0.0f))
        Execute<IDragHandler>(d.PointerDrag.Get(), d, [](IDragHandler& h, PointerEventData& e) { h.OnDrag(e); });

    GameObject* press = d.PointerPress.Get();
    d.EligibleForClick = !p.DragTaken && press && HandlerOf<IPointerClickHandler>(d.PointerEnter.Get()) == press;
}

void EventSystem::Release(Tracked& p, bool click) {
    PointerEventData& d = p.Data;
    d.Canceled = !click;
    const Ref<GameObject> over = d.PointerEnter;
    Execute<IPointerUpHandler>(d.PointerPress.Get(), d, [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });

    GameObject* press = d.PointerPress.Get();
    d.EligibleForClick = click && !p.DragTaken && press && HandlerOf<IPointerClickHandler>(over.Get()) == press;
    if (d.EligibleForClick) {
        ++d.ClickCount;
        Execute<IPointerClickHandler>(press, d, [](IPointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); });
    }
    d.EligibleForClick = false;
    if (p.DragTaken)
        Execute<IEndDragHandler>(d.PointerDrag.Get(), d, [](IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });
    SetHover(p.Hovered, nullptr, d);
    p.Released = true;
}

void EventSystem::RunStage(FrameStage stage) {
    if (stage != FrameStage::Input) return;
    State& s = *mState;

    // Pointers released last frame are gone now.
    std::erase_if(s.Pointers, [](const std::unique_ptr<Tracked>& p) { return p->Released; });
    for (auto& p : s.Pointers) p->Seen = false;

    // The mouse hovers first, so that a control is entered before it is pressed. With a
    // mouse the fingers (the button is one) do not hover on their own.
    const bool mouse = Input::MousePresent();
    if (mouse) {
        s.Mouse.Delta = Input::MousePosition() - s.Mouse.Position;
        s.Mouse.Position = Input::MousePosition();
        SetHover(s.MouseHovered, RaycastTopmost(s.Mouse.Position), s.Mouse);
    } else if (!s.MouseHovered.empty()) {
        SetHover(s.MouseHovered, nullptr, s.Mouse);
    }

    std::vector<Touch> touches;
    for (int i = 0, n = Input::TouchCount(); i < n; ++i) touches.push_back(Input::GetTouch(i));
    for (const Touch& touch : touches) {
        Tracked* p = s.Find(touch.FingerId);
        if (touch.Phase == TouchPhase::Began) {
            // A finger id seen again before its end was seen: the old press is lost.
            if (p && !p->Released) {
                Release(*p, false);
                OnPointer.Raise(PointerEvent{PointerPhase::Cancel, p->Data.Position, p->Data.PointerId});
            }
            if (p) std::erase_if(s.Pointers, [p](const std::unique_ptr<Tracked>& q) { return q.get() == p; });
            s.Pointers.push_back(std::make_unique<Tracked>());
            p = s.Pointers.back().get();
            p->Data.PointerId = touch.FingerId;
            p->Seen = true;
            Press(*p, touch, !mouse);
            OnPointer.Raise(PointerEvent{PointerPhase::Down, touch.Position, touch.FingerId});
            continue;
        }
        // A touch that began before this event system was there is nobody's here.
        if (!p || p->Released) continue;
        p->Seen = true;
        const bool moved = touch.Position != p->Data.Position;
        Move(*p, touch, !mouse);
        if (moved) OnPointer.Raise(PointerEvent{PointerPhase::Move, touch.Position, touch.FingerId});
        if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled) {
            Release(*p, touch.Phase == TouchPhase::Ended);
            const PointerPhase phase = touch.Phase == TouchPhase::Ended ? PointerPhase::Up : PointerPhase::Cancel;
            OnPointer.Raise(PointerEvent{phase, touch.Position, touch.FingerId});
        }
    }

    // Pointers whose touch went away unseen (the input was reset) are cancelled.
    for (std::size_t i = 0; i < s.Pointers.size(); ++i) {
        Tracked& p = *s.Pointers[i];
        if (p.Seen || p.Released) continue;
        Release(p, false);
        OnPointer.Raise(PointerEvent{PointerPhase::Cancel, p.Data.Position, p.Data.PointerId});
    }
}

} // namespace engine
