#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/RecycledAllocator.h"

namespace engine {

class Texture;

enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Middle, Bottom };

struct TextLayoutOptions {
    float Size = 1.0f; // the em size, in whatever unit the caller draws in (world units, pixels)
    TextAlignment Alignment = TextAlignment::Center;
    TextVerticalAlignment VerticalAlignment = TextVerticalAlignment::Middle;
    float LineSpacing = 1.0f; // times the font's own line height
    float MaxWidth = 0.0f;    // wrap lines at spaces to this width; 0: no wrapping
    bool RichText = true;     // read colour tags (see RichText)
    glm::vec4 Color{1.0f};    // colour of untagged text; its alpha applies to all
};

// One letter to draw: a rectangle (y up) with its place in the font's atlas.
struct GlyphQuad {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};
    glm::vec2 UvMin{0.0f};
    glm::vec2 UvMax{0.0f};
    glm::vec4 Color{1.0f};
};

// Laid-out text around the origin (see the alignments): its glyphs and the block it fills.
struct TextLayout {
    RecycledVector<GlyphQuad> Glyphs; // from the recycler: a label whose text grows in play does not go to the heap
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};
    int LineCount = 0;
    glm::vec2 Size() const { return Max - Min; }
};

// What a letter of the font measures, in ems: the same at every size (unhinted).
struct GlyphMetrics {
    bool Found = false;     // the font has the letter (else its '?' stands in)
    float Advance = 0.0f;   // from this pen position to the next
    glm::vec2 InkMin{0.0f}; // the outline's bounding box around the pen on the baseline
    glm::vec2 InkMax{0.0f};
};

// A letter rasterised for one pixel size, in the font's sized atlas (see Font::Sized).
struct SizedGlyph {
    bool Visible = false;           // has ink (a space has none) and found room in the atlas
    glm::vec2 Min{0.0f};            // the quad around the pen on the baseline, in ems
    glm::vec2 Max{0.0f};
    glm::vec2 UvMin{0.0f};
    glm::vec2 UvMax{0.0f};
    float DistancePerEm = 0.0f;     // how much the atlas value changes over one em at this size
    bool StandIn = false;           // the letter at another size, shown while its own waits (see LimitSizedRendering)
};

// A TrueType font turned into a signed-distance atlas (FreeType), so that text stays sharp
// at any size and gets its outline for free. Letters are added to the atlas when first
// laid out. The atlas is a one-channel texture: 0.5 is the letter's edge, more is inside;
// DistancePerEm says how much the value changes over one em.
class Font {
public:
    // Where the system's font packages put the game's fonts (fonts-quicksand; Font Awesome
    // 4.7, fonts-font-awesome). The build copies both into the game's assets (fonts/), and
    // the copies there come first: see DefaultFile and IconFile.
    static constexpr const char* DefaultPath = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
    static constexpr const char* IconPath = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
    // The files the game's text and icon fonts are read from: the assets' copy when the
    // assets folder has one (AssetDirectory), else the system's.
    static std::string DefaultFile();
    static std::string IconFile();

    // The game's text font (Quicksand Bold) of the current FontLibrary, loaded on first use.
    // When it cannot be read the error is logged once and text lays out empty.
    static Font& Default();
    // The icon font of the current FontLibrary, loaded on first use; like Default when it
    // cannot be read.
    static Font& Icons();
    // A font file, loaded once per path by the current FontLibrary; nullptr (and one error
    // line) when it cannot be read.
    static std::shared_ptr<Font> Load(const std::string& path);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool Ok() const;
    const std::string& Path() const;
    TextLayout Layout(std::string_view text, const TextLayoutOptions& options = {});
    // The same into `out`, whose memory is used again: a label whose text changes (a
    // floating "+$1") does not go to the heap once it has had its longest text.
    void Layout(std::string_view text, const TextLayoutOptions& options, TextLayout& out);
    // Width of one line of plain text (no tags read) at em size 1.
    float MeasureWidth(std::string_view text);
    // Renders ahead, into the atlas that Layout (the world's labels) draws from, the letters
    // of `codes` from `next` on, until `milliseconds` have gone into it (negative: no limit);
    // `next` moves past what was made. True once every letter is made. Rendering a letter is
    // the slow part of new text: made while the game loads, a label that first shows in play
    // (a runner level's gates) costs no more than one already seen.
    bool PrepareLetters(std::u32string_view codes, std::size_t& next, double milliseconds);
    // The printable ASCII letters, space to '~': what the game's labels are written in.
    static std::u32string_view PrintableAscii();

    // Unicode code points of UTF-8 text; a broken sequence gives U+FFFD and moves on one byte.
    static std::u32string DecodeUtf8(std::string_view text);
    // A letter's size and ink, in ems (no rasterising).
    GlyphMetrics Metrics(char32_t code);

    // --- letters rasterised for the size they are drawn at (the UI's crisp text)
    // Letters of `Sized` live in a second distance atlas of their own, each rendered by
    // FreeType at the pixel size it is drawn at (a few sizes are shared: see SizedPixels),
    // so text stays crisp on any window instead of being one picture scaled up and down.
    // The atlas starts at 1024 texels square and, the first time it fills up, is made again
    // at 2048 (see CompactSizedAtlases).
    static constexpr int MaxSizedPixels = 128; // bigger text scales this size up (distance fields scale well)
    // The raster size used for letters drawn `pixelsPerEm` pixels to the em: whole pixels up
    // to 24, then steps of 2 up to 64 and of 4 up to MaxSizedPixels.
    static int SizedPixels(float pixelsPerEm);
    // The letter rendered at `pixels` to the em (a SizedPixels value), into the sized atlas on
    // first use. A letter the font lacks gives its '?'.
    SizedGlyph Sized(char32_t code, int pixels);
    // Spreads the rendering of new letters over frames: from now on, once `milliseconds`
    // have gone into rendering letters (of every font), Sized gives a letter not made yet
    // at the nearest size made of it, marked StandIn, and renders it in a later frame;
    // a letter with no size made yet is still rendered. A negative value lifts the limit
    // (the default). The UI sets it for each frame it draws.
    static void LimitSizedRendering(double milliseconds);
    const std::shared_ptr<Texture>& SizedAtlas();
    // Changes whenever the sized atlas is emptied: SizedGlyphs of an older generation are stale.
    std::uint64_t SizedAtlasGeneration() const;
    // How much of the sized atlas is taken, 0..1.
    float SizedAtlasFill() const;
    // How many letters FreeType has rendered for the sized atlas since the font was loaded
    // (a letter at a new size, or again after the atlas was emptied); letters found in the
    // atlas do not count. Rendering is the slow part of new text.
    std::uint64_t SizedRenderCount() const;
    // Empties the sized atlas of every font of the current FontLibrary that is more than
    // `fill` full (called before a frame's UI is laid out, so that one frame never mixes
    // generations); true when one was emptied.
    static bool CompactSizedAtlases(float fill = 0.75f);

    const std::shared_ptr<Texture>& Atlas() const;
    float DistancePerEm() const;
    // In ems: from one baseline to the next, and above / below the baseline.
    float LineHeight() const;
    float Ascender() const;
    float Descender() const; // positive, below the baseline

private:
    friend class FontLibrary;
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    // A font read from `path` (nullptr when it cannot be read), and one that lays out empty.
    static std::shared_ptr<Font> Open(const std::string& path);
    static std::shared_ptr<Font> Empty();
    void ClearSizedAtlas();

    std::unique_ptr<Impl> mImpl;
};

} // namespace engine
