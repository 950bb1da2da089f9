#include "engine/render/ShapeLibrary.h"

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
ShapeLibrary* gCurrent = nullptr;
} // namespace

ShapeLibrary::ShapeLibrary() : mPrevious(gCurrent) { gCurrent = this; }

ShapeLibrary::~ShapeLibrary() {
    if (gCurrent == this) gCurrent = mPrevious;
}

ShapeLibrary& ShapeLibrary::Current() {
    if (gCurrent) return *gCurrent;
    // Made once and never destroyed: shapes may still be asked for while the process ends.
    static ShapeLibrary* const process = new ShapeLibrary();
    return *process;
}

std::shared_ptr<const Mesh> ShapeLibrary::GetMesh(
    const std::string& key, const std::function<std::shared_ptr<const Mesh>()>& make) {
    return mCache.Get<const Mesh>(key, make);
}

std::shared_ptr<Texture> ShapeLibrary::GetTexture(
    const std::string& key, const std::function<std::shared_ptr<Texture>()>& make) {
    return mCache.Get<Texture>(key, make);
}

} // namespace engine
