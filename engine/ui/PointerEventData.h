#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// One pointer (a finger, or the left mouse button) as the event system follows it from
// press to release. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    int PointerId = 0;               // the touch's FingerId
    glm::vec2 Position{0.0f};        // now
    glm::vec2 PressPosition{0.0f};   // where it went down
    glm::vec2 Delta{0.0f};           // moved since the last frame
    Ref<GameObject> PointerEnter;    // the topmost raycast target under it now
    Ref<GameObject> PointerPress;    // the object that took the press (got pointer-down), or empty
    Ref<GameObject> PointerDrag;     // the object that takes drag events, or empty
    bool Dragging = false;           // moved past the drag threshold since the press
    bool EligibleForClick = false;   // a release now would click PointerPress
    bool Canceled = false;           // at the up: the system took the pointer away (no click)
    int ClickCount = 0;
    bool Used = false;               // a handler may mark the event used
};

// Interfaces a component implements to receive pointer events. The event system hands
// each event to the first object, from the raycast hit up through its ancestors, that has
// a component with the interface (every such component on that object gets it); only
// active, enabled components count. Enter and exit go to the whole hovered chain instead
// (see EventSystem.h).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
