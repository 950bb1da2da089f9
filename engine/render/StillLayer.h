#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderFrame.h"
#include "engine/render/StillPiece.h"

namespace engine {

class MeshRenderer;

// The still part of the scene, kept as a picture between frames. Most of the airport does
// not move: the floor, the walls, the desks. Its merged pieces that have looked the same
// for a while (SettleFrames) are drawn once into a picture with its depth, and while the
// view and those pieces stay the same, later frames start from a copy of that picture and
// draw only what moves. The picture is the same as drawing everything, since the depth
// test decides what shows whatever the order (only where a moving piece and a still one
// meet at exactly the same depth can the later one win the other way), and copying it
// costs a software rasteriser far less than shading the floor again.
//
// A frame: Gather asks Settled for each merged piece and marks it, then Decide says what
// to do with the settled ones, and Split takes them out of the merged ones.
class StillLayer {
public:
    enum class Use {
        None,    // no kept picture this frame: the settled pieces are drawn with the others
        Rebuild, // draw the settled pieces into a new kept picture, then start from it
        Reuse,   // start from the kept picture; the settled pieces are not drawn
    };
    // Frames a piece must look the same before it joins the still layer; one that has
    // changed after it had settled once (a passenger who stood and walked on, a desk that
    // was upgraded) waits longer, so that what stops and goes does not make the picture
    // again and again.
    static constexpr std::uint32_t SettleFrames = 30;
    static constexpr std::uint32_t MovedSettleFrames = 300;
    // Frames from one picture to the next: in between, a change to the kept pieces has the
    // scene drawn whole (making a picture costs more than drawing the scene whole).
    static constexpr std::uint32_t RebuildGap = 60;

    // Off: every frame draws everything (Decide says None).
    bool Enabled = true;

    // Starts a frame's gathering.
    void Begin();
    // Whether the merged piece has looked the same for SettleFrames frames in a row
    // (MovedSettleFrames once it has moved after settling), counting this call as one of
    // them: its place among this frame's settled pieces, or -1.
    int Settled(MeshRenderer& renderer, const RenderFrame::Look& look);
    // After the gathering, for a scene drawn `width` x `height` and cleared to `clear`. The
    // kept picture is used while its pieces are all there and unchanged; pieces that settle
    // later are drawn with the moving ones until the next picture. A picture is made only
    // once the view has stayed the same for a frame, so that a moving camera pays nothing
    // for it, and RebuildGap frames after the last one (unless there is none). With None
    // everything is drawn as usual.
    Use Decide(const RenderFrame& frame, int width, int height, const glm::vec4& clear);
    // Unless Decide said None: moves the pieces of the kept picture to the frame's Still list.
    void Split(RenderFrame& frame) const;
    // The kept picture is gone (the graphics context, or its target could not be made).
    void Forget() { mHaveKept = false; }

private:
    // What the whole picture depends on besides its pieces.
    struct View {
        int Width = 0, Height = 0;
        glm::mat4 ViewProjection{1.0f};
        glm::vec3 CameraPosition{0.0f};
        glm::vec3 LightDirection{0.0f}, LightColor{0.0f}, AmbientSky{0.0f}, AmbientGround{0.0f};
        glm::vec4 SkyHorizon{0.0f}, Clear{0.0f};
        glm::vec2 FogRange{0.0f};
        bool operator==(const View&) const = default;
    };

    std::vector<StillPiece> mSettled; // this frame's, in gathering order
    std::vector<StillPiece> mKept;    // the kept picture's
    std::vector<std::uint8_t> mInKept; // for each settled piece: whether the kept picture shows it
    View mKeptView, mLastView;
    bool mHaveKept = false, mHaveLast = false;
    std::uint32_t mSinceRebuild = RebuildGap;
};

} // namespace engine
