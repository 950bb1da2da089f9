#pragma once

namespace engine {

// Whether a ray or box cast stops at trigger colliders.
enum class QueryTriggers {
    Ignore,  // triggers are transparent to the query
    Collide, // triggers are hit like solid colliders
};

} // namespace engine
