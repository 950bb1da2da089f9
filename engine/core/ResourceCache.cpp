/*
 * Clearing drops the cache's shared references; the scene argument is unused.
 */
#include "engine/core/ResourceCache.h"

namespace engine {

ResourceCache::ResourceCache(Scene& /*scene*/) {}

void ResourceCache::Clear() { mEntries.clear(); }

} // namespace engine
