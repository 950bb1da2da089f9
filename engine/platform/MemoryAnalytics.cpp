/*
 * Counts matching reports by walking the whole list on each call.
 */
#include "engine/platform/MemoryAnalytics.h"

namespace engine {

int MemoryAnalytics::Count(Kind kind) const {
    int count = 0;
    for (const Report& r : mReports) count += r.Type == kind ? 1 : 0;
    return count;
}

} // namespace engine
