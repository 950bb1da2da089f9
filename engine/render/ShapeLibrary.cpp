/*
 * Both lookups go to the same cache and differ only in the type they ask for, so Count covers
 * meshes and textures together.
 */
#include "engine/render/ShapeLibrary.h"

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<const Mesh> ShapeLibrary::GetMesh(
    const std::string& key, const std::function<std::shared_ptr<const Mesh>()>& make) {
    return mCache.Get<const Mesh>(key, make);
}

std::shared_ptr<Texture> ShapeLibrary::GetTexture(
    const std::string& key, const std::function<std::shared_ptr<Texture>()>& make) {
    return mCache.Get<Texture>(key, make);
}

} // namespace engine
