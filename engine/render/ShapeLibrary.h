#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ResourceCache.h"

#include "engine/core/CurrentInstance.h"

namespace engine {

class Mesh;
class Texture;

// The procedural meshes (Mesh::Box, Mesh::Sphere, ...) and textures (Texture::White,
// Texture::Stripes, ...) of a program, each made once per shape and size. The program makes
// one for its run (the game's main does); while it lives it is the current library, which
// those factories use, and destroying it lets go of its meshes and textures (objects that
// still use one keep it). Libraries nest: the one made last is current until it goes. A
// program that makes none (a test, a benchmark) uses one of the process, made on first use.
class ShapeLibrary : public CurrentInstance<ShapeLibrary> {
public:
    // The mesh or texture kept under `key`, made by `make` on the first request.
    std::shared_ptr<const Mesh> GetMesh(const std::string& key, const std::function<std::shared_ptr<const Mesh>()>& make);
    std::shared_ptr<Texture> GetTexture(const std::string& key, const std::function<std::shared_ptr<Texture>()>& make);
    // Meshes and textures kept.
    std::size_t Count() const { return mCache.Count(); }

private:
    ResourceCache mCache;
};

} // namespace engine
