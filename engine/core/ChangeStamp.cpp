/*
 * One atomic counter serves all threads; relaxed order suffices for distinct numbers.
 */
#include "engine/core/ChangeStamp.h"

#include <atomic>

namespace engine {

std::uint64_t NextChangeStamp() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace engine
