#pragma once
#include <cstdint>

namespace engine {

// A number never handed out before in this process (from 1 up): what a resource takes as
// its version when it is made and whenever it changes, so that a version tells apart not
// only two states of one resource but also two resources, even one made where another was
// freed (the renderer's still layer compares pieces by mesh and version).
std::uint64_t NextChangeStamp();

} // namespace engine
