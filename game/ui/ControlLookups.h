#pragma once
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// The look-ups the game's controls share for the pieces they show (their label, their
// image), each found on first use and kept.
namespace ControlLookups {

// The first T on an active child of `object` or below it (the object's own is not looked at).
template <class T>
T* FindBelow(const engine::GameObject& object) {
    for (std::size_t i = 0, n = object.ChildCount(); i < n; ++i)
        if (T* found = object.ChildAt(i).GetComponentInChildren<T>()) return found;
    return nullptr;
}

// What `slot` holds, or what `lookup` finds when the slot is empty (or its piece is gone).
template <class T, class Lookup>
T* Cached(engine::Ref<T>& slot, Lookup lookup) {
    if (T* found = slot.Get()) return found;
    slot.Reset(lookup());
    return slot.Get();
}

} // namespace ControlLookups
} // namespace game
