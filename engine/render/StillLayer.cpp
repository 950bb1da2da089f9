#include "engine/render/StillLayer.h"

#include "engine/render/MeshRenderer.h"

namespace engine {

void StillLayer::Begin() { mSettled.clear(); }

bool StillLayer::Settled(MeshRenderer& renderer, const RenderFrame::Look& look) {
    StillTrack& track = renderer.mStillTrack;
    const StillPiece now = StillPiece::Of(renderer, *look.Map);
    if (now == track.Last) {
        if (track.SameFrames < SettleFrames) ++track.SameFrames;
    } else {
        track.Last = now;
        track.SameFrames = 1;
    }
    if (!Enabled || track.SameFrames < SettleFrames) return false;
    mSettled.push_back(now);
    return true;
}

StillLayer::Use StillLayer::Decide(const RenderFrame& frame, int width, int height, const glm::vec4& clear) {
    const View view{width, height, frame.ViewProjection, frame.CameraPosition, frame.LightDirection, frame.LightColor,
        frame.AmbientSky, frame.AmbientGround, frame.SkyHorizon, clear, frame.FogRange};
    const bool viewHeld = mHaveLast && view == mLastView;
    mLastView = view;
    mHaveLast = true;

    Use use = Use::None;
    if (Enabled && !mSettled.empty()) {
        if (mHaveKept && view == mKeptView && mSettled == mKept)
            use = Use::Reuse;
        else if (viewHeld)
            use = Use::Rebuild;
    }
    if (use == Use::Rebuild) {
        mKept = mSettled; // the capacity stays
        mKeptView = view;
        mHaveKept = true;
    }
    return use;
}

void StillLayer::Split(RenderFrame& frame) {
    // Both lists keep the drawing order they had together.
    std::size_t kept = 0;
    for (const RenderFrame::Small& piece : frame.Merged) {
        if (piece.Settled)
            frame.Still.push_back(piece);
        else
            frame.Merged[kept++] = piece;
    }
    frame.Merged.resize(kept);
}

} // namespace engine
