#pragma once
#include <cstddef>
#include <new>

namespace engine {

// The memory of tweens, sequences and their callbacks: blocks kept for reuse by size
// (in steps of 16 bytes, up to MaxPooledBytes), so that the tweens a game makes every
// few frames take no heap allocation once as many of each size have lived at once.
// Blocks are never given back to the system. Larger requests go to the heap.
// Safe to use from any thread (a lock guards the lists).
class TweenBlockPool {
public:
    static constexpr std::size_t MaxPooledBytes = 512;

    static void* Take(std::size_t bytes);
    static void Give(void* block, std::size_t bytes) noexcept;
};

// A standard allocator over TweenBlockPool, for std::allocate_shared.
template <class T>
struct TweenAllocator {
    using value_type = T;
    static_assert(alignof(T) <= alignof(std::max_align_t), "pooled blocks have the heap's alignment");

    TweenAllocator() = default;
    template <class U>
    TweenAllocator(const TweenAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(TweenBlockPool::Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { TweenBlockPool::Give(p, n * sizeof(T)); }

    template <class U>
    friend bool operator==(const TweenAllocator&, const TweenAllocator<U>&) noexcept {
        return true;
    }
};

} // namespace engine
