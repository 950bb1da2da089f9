/*
 * Keeps a callable in a byte buffer, or a pointer to it when it doesn't fit, and works on it
 * through a static table of call, move and destroy functions chosen at construction. The table
 * pointer doubles as the empty mark: null means the buffer holds nothing to call, move or destroy.
 * Calling therefore needs a non-empty object, since the call goes straight through that pointer.
 */
#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

// A callable like std::function that keeps any callable of up to `Capacity` bytes inside
// itself, where std::function keeps only 16: a lambda holding a Ref (24 bytes) and a few
// values is made, moved and destroyed without the heap. Bigger callables go to the heap.
// Move-only; empty when default-made or moved from.
template <class Result, class... Args, std::size_t Capacity>
class InlineFunction<Result(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}

    // Leaves InlineFunction arguments to the constructors below; otherwise a non-const lvalue
    // would match this template better than the deleted copy. The callable is tested as an lvalue
    // because that is how it is called later.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction> &&
                                                std::is_invocable_r_v<Result, std::decay_t<F>&, Args...>>>
    InlineFunction(F&& f) { // NOLINT(google-explicit-constructor): as std::function
        using Callable = std::decay_t<F>;
        if constexpr (std::is_constructible_v<bool, const Callable&>)
            if (!static_cast<bool>(f)) return; // an empty std::function, a null function pointer
        if constexpr (Fits<Callable>) {
            ::new (static_cast<void*>(mStorage)) Callable(std::forward<F>(f));
            mOps = &InlineOps<Callable>;
        } else {
            *reinterpret_cast<Callable**>(mStorage) = new Callable(std::forward<F>(f));
            mOps = &HeapOps<Callable>;
        }
    }

    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return mOps != nullptr; }
    Result operator()(Args... args) const { return mOps->Call(mStorage, std::forward<Args>(args)...); }

private:
    struct Ops {
        Result (*Call)(const void* storage, Args&&... args);
        void (*MoveTo)(void* from, void* to) noexcept; // leaves `from` destroyed
        void (*Destroy)(void* storage) noexcept;
    };

    // The move must not throw because MoveTo is noexcept. With the default capacity, a 48-byte
    // callable can stay inside while a 56-byte one goes to the heap.
    template <class Callable>
    static constexpr bool Fits = sizeof(Callable) <= Capacity && alignof(Callable) <= alignof(std::max_align_t) &&
                                 std::is_nothrow_move_constructible_v<Callable>;

    template <class Callable>
    static constexpr Ops InlineOps{
        // The const_cast lets a mutable lambda change its captures even through a const
        // InlineFunction; the storage is mutable for this.
        [](const void* s, Args&&... args) -> Result {
            return (*const_cast<Callable*>(static_cast<const Callable*>(s)))(std::forward<Args>(args)...);
        },
        [](void* from, void* to) noexcept {
            Callable* f = static_cast<Callable*>(from);
            ::new (to) Callable(std::move(*f));
            f->~Callable();
        },
        [](void* s) noexcept { static_cast<Callable*>(s)->~Callable(); },
    };

    // The buffer holds just an owning pointer here. A move copies that pointer, so the callable
    // keeps its address and nothing is left to destroy in the source.
    template <class Callable>
    static constexpr Ops HeapOps{
        [](const void* s, Args&&... args) -> Result { return (**static_cast<Callable* const*>(s))(std::forward<Args>(args)...); },
        [](void* from, void* to) noexcept { *static_cast<Callable**>(to) = *static_cast<Callable**>(from); },
        [](void* s) noexcept { delete *static_cast<Callable**>(s); },
    };

    // Expects this object to be empty, as it overwrites the storage without destroying anything.
    // The source's table is cleared because MoveTo has already ended its callable, which must not
    // be destroyed twice.
    void MoveFrom(InlineFunction& other) noexcept {
        if (!other.mOps) return;
        other.mOps->MoveTo(other.mStorage, mStorage);
        mOps = std::exchange(other.mOps, nullptr);
    }
    void Reset() noexcept {
        // The table is cleared before the callable is destroyed, so a destructor that reaches back
        // here finds an empty object.
        if (mOps) std::exchange(mOps, nullptr)->Destroy(mStorage);
    }

    // Never smaller than a pointer, which the heap case needs: a Capacity of 4 still gives 8 bytes
    // where pointers take 8.
    alignas(std::max_align_t) mutable unsigned char mStorage[Capacity < sizeof(void*) ? sizeof(void*) : Capacity];
    const Ops* mOps = nullptr;
};

} // namespace engine
