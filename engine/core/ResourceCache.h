#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/core/SceneSystem.h"

namespace engine {

// Shared resources of one scene (meshes, materials, textures, fonts, animator controllers,
// ...) kept by key, so that the builders of a scene make each once however many objects use
// it. Get it with scene.GetSystem<engine::ResourceCache>(). The cache holds its resources as
// long as its scene lives (objects that still use one keep it longer): a new scene starts
// with an empty cache. Keys are per type: a mesh and a material may share a key. A cache
// can also stand on its own (engine::ShapeLibrary keeps one).
class ResourceCache : public SceneSystem {
public:
    ResourceCache() = default;
    explicit ResourceCache(Scene& scene);
    ResourceCache(const ResourceCache&) = delete;
    ResourceCache& operator=(const ResourceCache&) = delete;

    // The T kept under `key`; made by `make()` (returning a std::shared_ptr<T>) and kept on
    // the first request. A null result is not kept (the next request makes it again).
    template <class T, class Make>
    std::shared_ptr<T> Get(std::string_view key, Make&& make) {
        if (std::shared_ptr<T> found = Find<T>(key)) return found;
        std::shared_ptr<T> made = std::forward<Make>(make)();
        if (made) mEntries[KeyOf<T>(key)] = std::const_pointer_cast<std::remove_const_t<T>>(made);
        return made;
    }

    // The T kept under `key`, or null.
    template <class T>
    std::shared_ptr<T> Find(std::string_view key) const {
        auto it = mEntries.find(KeyOf<T>(key));
        if (it == mEntries.end()) return nullptr;
        return std::static_pointer_cast<std::remove_const_t<T>>(it->second);
    }

    std::size_t Count() const { return mEntries.size(); }
    // Lets go of every resource (objects that still use one keep it).
    void Clear();

private:
    using Key = std::pair<std::type_index, std::string>;
    template <class T>
    static Key KeyOf(std::string_view key) {
        return {std::type_index(typeid(T)), std::string(key)};
    }

    std::map<Key, std::shared_ptr<void>> mEntries;
};

} // namespace engine
