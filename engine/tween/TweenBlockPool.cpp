/*
 * Serves small requests from one free list per size class, under a single lock, and goes to the
 * heap when the list is empty. A block given back becomes the head of its list, so the last one
 * returned is the first reused.
 */
#include "engine/tween/TweenBlockPool.h"

#include <array>
#include <mutex>

namespace engine {

namespace {
constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = TweenBlockPool::MaxPooledBytes / kStep;

// Lies over the first bytes of a free block, so the lists need no memory of their own.
struct FreeBlock {
    FreeBlock* Next;
};

struct Lists {
    std::mutex Lock;
    std::array<FreeBlock*, kClasses> Free{};
};

// Never destroyed: tweens may be let go while the program shuts down.
Lists& TheLists() {
    static Lists* lists = new Lists();
    return *lists;
}

// Rounds up: 1 to 16 bytes give class 0, 17 gives class 1 and 512 gives class 31.
std::size_t ClassOf(std::size_t bytes) { return (bytes == 0 ? 0 : (bytes - 1) / kStep); }
} // namespace

void* TweenBlockPool::Take(std::size_t bytes) {
    if (bytes > MaxPooledBytes) return ::operator new(bytes);
    const std::size_t c = ClassOf(bytes);
    Lists& lists = TheLists();
    {
        std::lock_guard<std::mutex> hold(lists.Lock);
        if (FreeBlock* block = lists.Free[c]) {
            lists.Free[c] = block->Next;
            return block;
        }
    }
    // Allocates the whole class size, since the block may later serve any request of its class: 20
    // bytes take 32.
    return ::operator new((c + 1) * kStep);
}

// `bytes` must fall in the same class as in Take, or a later, larger request could receive this
// block.
void TweenBlockPool::Give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes > MaxPooledBytes) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(bytes);
    Lists& lists = TheLists();
    std::lock_guard<std::mutex> hold(lists.Lock);
    auto* free = static_cast<FreeBlock*>(block);
    free->Next = lists.Free[c];
    lists.Free[c] = free;
}

} // namespace engine
