#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A non-owning reference to a scene object that knows when the object is gone.
// Keep a Ref (never a raw pointer) to anything that may be destroyed while you
// hold it: Get() returns nullptr once the object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    Ref(T& object) { Reset(&object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* object = nullptr) {
        mObject = object;
        mAlive = object ? static_cast<const Object*>(object)->AliveToken() : nullptr;
    }

    T* Get() const { return (mAlive && *mAlive) ? mObject : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // True when this ref was set to an object that has since been destroyed.
    bool IsDangling() const { return mAlive && !*mAlive; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* mObject = nullptr;
    std::shared_ptr<const bool> mAlive;
};

} // namespace engine
