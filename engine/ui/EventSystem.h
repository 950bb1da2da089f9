#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/SceneSystem.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;
class Graphic;
class Scene;
struct Touch;

// Delivers the pointer to the UI, in the frame's Input stage: every touch of
// engine::Input (the left mouse button is touch 0 on a desktop) is followed from press to
// release.
//
// Raycast: the topmost graphic under the point, on the canvases drawn last first and
// within a canvas the one drawn last, that is a raycast target, active and enabled, whose
// canvas groups all block raycasts, and whose rectangle (scaled and rotated) contains the
// point. Graphics under a closed group (BlocksRaycasts false) are passed over, so the
// pointer reaches what lies below them.
//
// The rules of one press:
//   - down: the hit (and its ancestors, see PointerEventData.h) gets OnPointerDown;
//     PointerPress becomes the object that handled it, or failing that the first object
//     up the chain with a click handler. The press belongs to that object until release:
//     up and click go to it wherever the pointer goes meanwhile.
//   - moving more than DragThreshold canvas units (reference pixels) from the press
//     starts a drag: OnBeginDrag, then OnDrag every frame it moves, to the first object up
//     the pressed chain with a drag handler.
//   - up: OnPointerUp to PointerPress; then OnPointerClick to it when the release is over
//     the same object (its chain) and no drag handler took a drag; OnEndDrag if dragging.
//   - with a mouse, enter and exit follow the hover (for highlighted colours).
// A press that hits no raycast target is nobody's here: game input reads it elsewhere.
//
// In detail:
//   - Only active, enabled components handle events; a disabled one is passed over on
//     the way up the chain.
//   - Enter and exit go to every object of the hovered chain (the hit and its ancestors)
//     as the pointer comes onto it and leaves it, so moving from a button's label onto
//     the button itself neither leaves nor re-enters the button. With a mouse present the
//     mouse hovers (pointer id -1) whether or not its button is down; without one each
//     finger enters what it presses and moves over, and exits all of it on release.
//   - Up goes to PointerPress once, at release, wherever the pointer is then. A cancelled
//     touch (and a press lost because its touch vanished) gets up but never a click.
//   - Dragging turns true once the pointer moved more than DragThreshold from the press;
//     only when PointerDrag has a drag handler does that start drag events and rule out
//     the click. The threshold goes to pixels by the scale of the canvas of the pressed
//     graphic (the first canvas when the press hit nothing).
//   - A pointer stays listed (Pointer, IsPointerOverUI) for the rest of the frame it is
//     released in, so game code in that frame's Update still sees the release was UI's.
//   - Handlers may destroy or deactivate anything; every target is checked again before
//     each call.
//
// Every change of a pointer it follows also goes, once, to the subscribers of OnPointer:
// Down when it touches (after the UI had its press, so IsPointerOverUI answers for it),
// Move when it moved since the last frame, Up when lifted, Cancel when the system took it
// away or its touch vanished. Game code that follows the pointer takes it from there
// rather than reading engine::Input again.
//
// Created on demand (Scene::GetSystem<EventSystem>()); a scene without one has no UI input.
class EventSystem : public SceneSystem {
public:
    explicit EventSystem(Scene& scene);
    ~EventSystem() override;

    float DragThreshold = 10.0f; // canvas units (reference pixels)
    // One event per change of a pointer, in the order the changes were seen.
    Event<const PointerEvent&> OnPointer;

    void RunStage(FrameStage stage) override;

    // The topmost raycast target under a screen point, or null.
    GameObject* RaycastTopmost(const glm::vec2& screenPixels) const;
    // Every raycast target under the point, topmost first.
    std::vector<GameObject*> RaycastAll(const glm::vec2& screenPixels) const;
    // The pointer with this id (a FingerId) is down, or was released this frame, and its
    // press went to UI (some raycast target was hit).
    bool IsPointerOverUI(int pointerId) const;
    // The live data of a pointer that is down (or was released this frame), or null.
    const PointerEventData* Pointer(int pointerId) const;

private:
    struct State;
    struct Tracked;
    void Press(Tracked& pointer, const Touch& touch, bool sendHover);
    void Move(Tracked& pointer, const Touch& touch, bool sendHover);
    void Release(Tracked& pointer, bool click);
    // Screen pixels per canvas unit where `hit` is (the first canvas's without a hit).
    float PixelsPerUnit(GameObject* hit) const;
    Scene& mScene;
    std::unique_ptr<State> mState;
};

} // namespace engine
