/*
 * Turns the scene's pictures into alpha-blended quads in the frame's dynamic geometry. An image
 * outside the view is skipped before a range is opened. For the rest, Begin, Quad and
 * EndTransparent must run in that order, so that the range holds this image's corners and is
 * queued with its depth.
 */
#include "engine/render/ImageBuilder.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/ImageQuad.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Texture.h"

namespace engine {

void ImageBuilder::Build(RenderFrame& frame, const std::vector<ImageQuad*>& images) const {
    for (ImageQuad* image : images) {
        const Transform& t = image->GetTransform();
        const glm::mat4 model = frame.PlacementOf(t, image->Billboard);
        // The pivot lands on the local origin: size (2, 1) with pivot (0.5, 0) spans (-1, 0) to
        // (1, 1).
        const glm::vec2 lo = -image->Pivot * image->Size;
        const glm::vec2 hi = lo + image->Size;
        const auto at = [&](float x, float y) { return glm::vec3(model * glm::vec4(x, y, 0.0f, 1.0f)); };
        // With an off-centre pivot the transform is not the middle, so culling and depth use this
        // point.
        const glm::vec3 centre = at((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
        const float reach = RenderFrame::ReachOf(t, image->Size);
        if (!frame.SphereVisible(centre, reach)) continue;
        const Texture* texture = image->Image ? image->Image.get() : Texture::White().get();
        DynamicRange range = frame.World.Begin(texture, DynamicMode::Picture);
        const glm::vec4& uv = image->UvRect;
        frame.World.Quad(at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y), {uv.x, uv.y},
            {uv.x + uv.z, uv.y + uv.w}, ColorBytes(image->Color));
        frame.EndTransparent(range, frame.DepthOf(centre));
    }
}

} // namespace engine
