/*
 * Gathers a frame's quads into one vertex array and cuts it into batches as they arrive. A batch
 * keeps only a pointer to its texture, which must live until Submit.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>

#include "engine/ui/SpriteAtlas.h"

namespace engine {

void UIDrawList::Clear() {
    mVertices.clear();
    mBatches.clear();
}

void UIDrawList::Add(const Texture& image, ScreenDrawMode mode, const Quad& corners) {
    // Only the last batch may grow, since joining an earlier one would change the drawing order:
    // textures A, B, A make three batches.
    if (mBatches.empty() || mBatches.back().Image != &image || mBatches.back().Mode != mode)
        mBatches.push_back({&image, mode, QuadCount(), 0});
    mVertices.insert(mVertices.end(), corners.begin(), corners.end());
    ++mBatches.back().QuadCount;
}

UIDrawList::Quad UIDrawList::QuadAt(std::size_t index) const {
    Quad q;
    std::copy_n(mVertices.begin() + static_cast<std::ptrdiff_t>(index * 4), 4, q.begin());
    return q;
}

const UIDrawList::Batch& UIDrawList::BatchOf(std::size_t index) const {
    // With batches starting at 0, 3 and 7, index 5 finds the one at 7 and steps back to 3.
    const auto it = std::upper_bound(mBatches.begin(), mBatches.end(), index,
        [](std::size_t i, const Batch& b) { return i < b.FirstQuad; });
    return *(it - 1);
}

void UIDrawList::Submit(Renderer& renderer) const {
    for (const Batch& b : mBatches)
        renderer.DrawScreenQuads(*b.Image, b.Mode, mVertices.data() + b.FirstQuad * 4, b.QuadCount);
}

SpriteAtlas& UIDrawList::Sprites() const { return mSprites ? *mSprites : SpriteAtlas::Shared(); }

} // namespace engine
