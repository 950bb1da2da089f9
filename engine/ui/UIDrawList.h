#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SpriteAtlas;
class Texture;

// The UI's screen quads of one frame in drawing order: graphics append theirs
// (Graphic::Draw), then the UI renderer hands them to the renderer's overlay in batches,
// runs of consecutive quads with one texture and mode, a draw call each. Everything the
// UI draws from one atlas (the sprite atlas, a font's sized atlas) lands in one batch
// while nothing else comes between. It holds no graphics objects, so tests can look at
// what a frame would draw without a window.
class UIDrawList {
public:
    using Quad = std::array<ScreenVertex, 4>; // corners in order around the quad

    struct Batch {
        const Texture* Image = nullptr;
        ScreenDrawMode Mode = ScreenDrawMode::Picture;
        std::size_t FirstQuad = 0;
        std::size_t QuadCount = 0;
    };

    void Clear();
    void Add(const Texture& image, ScreenDrawMode mode, const Quad& corners);

    std::size_t QuadCount() const { return mVertices.size() / 4; }
    // The four corners of quad `index`.
    Quad QuadAt(std::size_t index) const;
    // The batch that holds quad `index`.
    const Batch& BatchOf(std::size_t index) const;
    const std::vector<Batch>& Batches() const { return mBatches; }
    const std::vector<ScreenVertex>& Vertices() const { return mVertices; } // four a quad

    // Hands the quads to the renderer's overlay (call it inside Renderer::OnDrawOverlay).
    void Submit(Renderer& renderer) const;

    // The sprite atlas images draw from: SpriteAtlas::Shared() unless set.
    SpriteAtlas& Sprites() const;
    void SetSprites(SpriteAtlas* atlas) { mSprites = atlas; }

private:
    std::vector<ScreenVertex> mVertices;
    std::vector<Batch> mBatches;
    SpriteAtlas* mSprites = nullptr;
};

} // namespace engine
