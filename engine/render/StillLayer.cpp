#include "engine/render/StillLayer.h"

#include "engine/render/MeshRenderer.h"

namespace engine {

void StillLayer::Begin() { mSettled.clear(); }

int StillLayer::Settled(MeshRenderer& renderer, const RenderFrame::Look& look) {
    StillTrack& track = renderer.mStillTrack;
    const StillPiece now = StillPiece::Of(renderer, *look.Map);
    if (now == track.Last) {
        if (track.SameFrames < MovedSettleFrames) ++track.SameFrames;
    } else {
        track.Moved = track.Moved || track.SameFrames >= SettleFrames; // it had settled
        track.Last = now;
        track.SameFrames = 1;
    }
    if (!Enabled || track.SameFrames < (track.Moved ? MovedSettleFrames : SettleFrames)) return -1;
    mSettled.push_back(now);
    return static_cast<int>(mSettled.size()) - 1;
}

StillLayer::Use StillLayer::Decide(const RenderFrame& frame, int width, int height, const glm::vec4& clear) {
    const View view{width, height, frame.ViewProjection, frame.CameraPosition, frame.LightDirection, frame.LightColor,
        frame.AmbientSky, frame.AmbientGround, frame.SkyHorizon, clear, frame.FogRange};
    const bool viewHeld = mHaveLast && view == mLastView;
    mLastView = view;
    mHaveLast = true;

    if (mSinceRebuild < RebuildGap) ++mSinceRebuild;
    const bool mayRebuild = viewHeld && (mSinceRebuild >= RebuildGap || !mHaveKept);
    // Which settled pieces the kept picture shows: it holds while all of its pieces are
    // still there and unchanged (both lists are in gathering order). Pieces that settled
    // since are drawn as moving ones until the next picture.
    mInKept.assign(mSettled.size(), 0);
    bool keptWhole = mHaveKept && view == mKeptView;
    if (keptWhole) {
        std::size_t k = 0;
        for (std::size_t i = 0; i < mSettled.size() && k < mKept.size(); ++i)
            if (mSettled[i] == mKept[k]) {
                mInKept[i] = 1;
                ++k;
            }
        keptWhole = k == mKept.size();
    }
    Use use = Use::None;
    if (Enabled && !mSettled.empty()) {
        if (keptWhole && (mSettled.size() == mKept.size() || !mayRebuild))
            use = Use::Reuse;
        else if (mayRebuild)
            use = Use::Rebuild;
    }
    if (use == Use::Rebuild) {
        mKept = mSettled; // the capacity stays
        mKeptView = view;
        mHaveKept = true;
        mSinceRebuild = 0;
        mInKept.assign(mSettled.size(), 1);
    }
    return use;
}

void StillLayer::Split(RenderFrame& frame) const {
    // Both lists keep the drawing order they had together.
    std::size_t moving = 0;
    for (const RenderFrame::Small& piece : frame.Merged) {
        if (piece.StillIndex >= 0 && mInKept[static_cast<std::size_t>(piece.StillIndex)])
            frame.Still.push_back(piece);
        else
            frame.Merged[moving++] = piece;
    }
    frame.Merged.resize(moving);
}

} // namespace engine
