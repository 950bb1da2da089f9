#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class DragObject;

// A place a carried object can be dropped into: an object released above it settles
// on the slot's position.
class DragSlotController : public engine::Component {
public:
    engine::Event<> OnObjectSetted; // an object was put into the slot

    // Puts `obj` into the slot, then raises OnObjectSetted.
    void SetSlot(DragObject& obj);
    DragObject* CurrentObject() const { return mCurrentObject.Get(); }

private:
    engine::Ref<DragObject> mCurrentObject;
};

} // namespace game
