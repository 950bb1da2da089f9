#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The still part of the screen overlay (the UI), kept as a picture between frames. Most of
// a screen does not change from one frame to the next (the panels, their rows, the labels),
// while a few things move all the time (a pulsing button, a coin count). Each piece the UI
// draws (one element's quads or text) that has looked the same for SettleFrames frames is
// drawn once into a picture of its own, transparent where nothing is, and while those
// pieces stay the same later frames lay that picture over the scene in a few rectangles and
// draw only the rest. The pieces in the picture never overlap the pieces drawn after it, so
// taking them out of painter's order changes nothing; where layers of the picture blend
// with one another, the picture holds them already blended (premultiplied), which comes
// out as drawing them one by one, to the rounding of a colour step.
//
// A frame: Decide with the frame's pieces (a key that changes whenever a piece would look
// different, and its rectangle on the screen), in painter's order.
class OverlayLayer {
public:
    enum class Use {
        None,    // no kept picture this frame: every piece is drawn as usual
        Rebuild, // draw the kept pieces into a new picture, then lay it over the scene
        Reuse,   // lay the kept picture over the scene; the kept pieces are not drawn
    };
    struct Piece {
        std::uint64_t Key = 0;
        glm::vec4 Bounds{0.0f}; // min x, min y, max x, max y, in pixels
    };
    // Frames a piece must look the same before it joins the picture, and frames from one
    // picture to the next (in between, a change to a kept piece has everything drawn).
    static constexpr std::uint32_t SettleFrames = 30;
    static constexpr std::uint32_t RebuildGap = 30;

    // Off: Decide says None.
    bool Enabled = true;

    // For a frame's pieces on a screen of `width` x `height`: whether to use the picture,
    // and in `kept` (one flag per piece) the pieces it shows.
    Use Decide(const std::vector<Piece>& pieces, int width, int height, std::vector<std::uint8_t>& kept);
    // The kept picture is gone (its target could not be made, or the context went).
    void Forget() { mHaveKept = false; }

    // Rectangles that together cover every kept piece and do not overlap one another (each
    // pixel of the picture is laid once), from the bounds of the kept pieces.
    static void Cover(const std::vector<Piece>& pieces, const std::vector<std::uint8_t>& kept, std::vector<glm::vec4>& out);

private:
    struct Seen {
        std::uint64_t Key = 0;
        std::uint32_t Frames = 0;
        bool operator<(const Seen& other) const { return Key < other.Key; }
    };
    // The pieces that may go into a picture: settled, and overlapping no piece that is not.
    void Candidates(const std::vector<Piece>& pieces, std::vector<std::uint8_t>& out) const;
    std::uint32_t FramesSeen(std::uint64_t key) const;

    std::vector<Seen> mSeen, mSeenNext; // by key: frames in a row each has been drawn
    std::vector<std::uint64_t> mKept;   // the kept picture's pieces, in painter's order
    std::vector<std::uint8_t> mCandidates;
    int mWidth = 0, mHeight = 0;
    bool mHaveKept = false;
    std::uint32_t mSinceRebuild = RebuildGap;
};

} // namespace engine
