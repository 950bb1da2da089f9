#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/BlockRecycler.h"

namespace engine {

// A standard allocator over the program's recycler of small blocks, for containers and
// std::allocate_shared of things made and let go every few frames (tweens, their
// callbacks and lists): once as many of a size have lived at one time, no heap.
template <class T>
struct RecycledAllocator {
    using value_type = T;
    static_assert(alignof(T) <= BlockRecycler::Granule, "recycled blocks are aligned to the recycler's granule");

    RecycledAllocator() = default;
    template <class U>
    RecycledAllocator(const RecycledAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(BlockRecycler::Shared().Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t) noexcept { BlockRecycler::Shared().Free(p); }

    template <class U>
    friend bool operator==(const RecycledAllocator&, const RecycledAllocator<U>&) noexcept {
        return true;
    }
};

// A vector whose buffer comes from the recycler: made and let go every few frames
// without the heap.
template <class T>
using RecycledVector = std::vector<T, RecycledAllocator<T>>;

} // namespace engine
