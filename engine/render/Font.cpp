/*
 * Turns text into textured letter quads, with FreeType drawing the letters as signed distance
 * fields into two single-channel atlases. Layout and MeasureWidth use Impl::Get, which renders a
 * letter at one fixed size when it is first met and keeps it. Sized does the same for each pair of
 * letter and pixel size, in a second atlas that can be emptied and grown. Both share one FreeType
 * face, so UseSize must set its size and distance range before either renders. The time allowance
 * for sized letters is shared by all fonts.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include "engine/core/Log.h"
#include "engine/core/RecycledAllocator.h"
#include "engine/platform/AssetDirectory.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RichText.h"
#include "engine/render/Texture.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

constexpr int RasterPixels = 48; // em size the atlas is drawn at
constexpr int SpreadPixels = 8;  // distance range around the edge, each way
constexpr int AtlasSize = 1024;
// Empty texels around each letter, so bilinear sampling at its border does not pick up a
// neighbour.
constexpr int Gap = 1;
constexpr int SizedAtlasStart = 1024; // the sized atlas doubles (once) when it fills up
constexpr int SizedAtlasMax = 2048;
constexpr std::size_t LettersAhead = 512;      // letters whose tables are made room for when a font opens
constexpr std::size_t SizedLettersAhead = 4096; // letters at their sizes, likewise


// A letter of the fixed-size atlas. InAtlas stays false for a letter with no outline, such as a
// space, and for one that could not be rendered or placed; its Advance still moves the pen.
struct Glyph {
    bool InAtlas = false;
    int X = 0, Y = 0, W = 0, H = 0; // atlas rectangle, rows from the bottom
    float Left = 0, Top = 0;        // pixels from the pen to the bitmap's left and top edges
    float Advance = 0;              // pixels
};

struct Letter {
    char32_t Code;
    glm::vec4 Color;
};

// Rows of rectangles packed into a square atlas, left to right, shelf after shelf.
struct Shelves {
    int Size = 0;
    int X = Gap, Y = Gap, Height = 0;

    // Finds a corner for a w by h rectangle, or returns false when the atlas has no room. In a
    // 1024 atlas with X at 1000, a width of 30 would end past the edge, so a new shelf starts at X
    // = 1, just above the tallest letter of the old one.
    bool Place(int w, int h, int& outX, int& outY) {
        if (X + w + Gap > Size) {
            X = Gap;
            Y += Height + Gap;
            Height = 0;
        }
        // The width test catches a rectangle wider than the whole atlas, which a fresh shelf
        // cannot help.
        if (w + 2 * Gap > Size || Y + h + Gap > Size) return false;
        outX = X;
        outY = Y;
        X += w + Gap;
        Height = std::max(Height, h);
        return true;
    }
    // The share of the height taken by opened shelves, not of the area: a shelf with one letter
    // counts in full.
    float Fill() const { return Size > 0 ? static_cast<float>(Y + Height) / static_cast<float>(Size) : 0.0f; }
};

// The distance range of letters rendered at `pixels` to the em: wide enough for outlines
// and bold letters of UI text, in whole pixels within FreeType's limits.
int SizedSpread(int pixels) { return std::clamp(static_cast<int>(std::lround(pixels * 0.2f)), 3, 24); }

// Copies FreeType's top-down bitmap into an atlas whose rows run bottom-up.
void CopyBitmap(const FT_Bitmap& bmp, std::vector<std::uint8_t>& pixels, int atlasSize, int x, int y) {
    const int w = static_cast<int>(bmp.width), h = static_cast<int>(bmp.rows);
    for (int r = 0; r < h; ++r) {
        // Rows are pitch bytes apart, which need not equal the width.
        const std::uint8_t* src = bmp.buffer + static_cast<std::ptrdiff_t>(r) * bmp.pitch;
        // For y = 10 and h = 3, the top source row goes to atlas row 12 and the last one to row
        // 10.
        std::uint8_t* dst = pixels.data() + static_cast<std::size_t>(y + h - 1 - r) * static_cast<std::size_t>(atlasSize) + x;
        std::copy(src, src + w, dst);
    }
}

// The time new letters of the sized atlases may take from now on (see LimitSizedRendering).
struct SizedRenderingAllowance {
    // Above zero is the time still left; exactly zero means it is used up.
    double LeftMs = -1.0; // negative: no limit
    bool Spent() const { return LeftMs == 0.0; }
    void Take(double ms) {
        // Stops at 0, because a negative rest would read as no limit. With 2 ms left, a letter
        // that took 3 ms leaves 0.
        if (LeftMs > 0.0) LeftMs = std::max(LeftMs - ms, 0.0);
    }
};
SizedRenderingAllowance gAllowance;
} // namespace

struct Font::Impl {
    std::string Path;
    // Each font has its own library instance. The distance range is a setting of the library, so
    // another font cannot change it behind FaceSpread.
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    std::shared_ptr<Texture> Atlas;
    // The letter tables take their nodes from the recycler and have their buckets made when
    // the font opens (see Open): a letter first met in play does not go to the heap.
    template <class Key, class Value>
    using Table = std::unordered_map<Key, Value, std::hash<Key>, std::equal_to<Key>,
        RecycledAllocator<std::pair<const Key, Value>>>;
    // Entries are never removed, and an unordered_map keeps its elements in place when it
    // rehashes, so the references Get returns stay valid.
    Table<char32_t, Glyph> Glyphs;
    int ShelfX = Gap, ShelfY = Gap, ShelfHeight = 0;
    bool AtlasFullReported = false;
    float LineHeight = 1.2f, Ascender = 1.0f, Descender = 0.25f; // ems
    int FacePixels = 0; // the size the face is set to now
    int FaceSpread = 0; // the distance range the SDF renderer is set to now

    Table<char32_t, GlyphMetrics> Metrics;

    // The sized atlas: letters at their drawn pixel sizes, keyed by code and size.
    std::shared_ptr<Texture> Sized;
    Table<std::uint64_t, SizedGlyph> SizedGlyphs;
    std::uint64_t SizedRendered = 0; // letters FreeType rendered for the sized atlas, ever
    int SizedSize = SizedAtlasStart;
    // Its Size must stay equal to SizedSize, or letters would be placed outside the texture or
    // leave part of it unused.
    Shelves SizedShelves{SizedAtlasStart};
    std::uint64_t SizedGeneration = 1;
    bool SizedFullReported = false;

    ~Impl() {
        // The face goes first, because closing the library would also free its faces. After a
        // failed Open only the library may exist.
        if (Face) FT_Done_Face(Face);
        if (Library) FT_Done_FreeType(Library);
    }

    // Returns false when FreeType cannot start or cannot read the file; what was made by then is
    // released by the destructor.
    bool Open(const std::string& path) {
        Path = path;
        // Room for every letter the game writes in, and for the sized atlas's fill of them
        // at the sizes the screens use.
        Glyphs.reserve(LettersAhead);
        Metrics.reserve(LettersAhead);
        SizedGlyphs.reserve(SizedLettersAhead);
        if (FT_Init_FreeType(&Library) != 0) return false;
        FT_Int spread = SpreadPixels;
        FT_Property_Set(Library, "sdf", "spread", &spread);
        if (FT_New_Face(Library, path.c_str(), 0, &Face) != 0) return false;
        // Must come before the metrics are read, since FreeType scales them to the face's current
        // size.
        UseSize(RasterPixels, SpreadPixels);
        const FT_Size_Metrics& m = Face->size->metrics;
        // FreeType gives 1/64 pixels: a height of 3840 is 60 pixels, or 1.25 ems at 48 pixels to
        // the em.
        LineHeight = static_cast<float>(m.height) / 64.0f / RasterPixels;
        Ascender = static_cast<float>(m.ascender) / 64.0f / RasterPixels;
        // FreeType's descender is negative below the baseline; it is kept here as a positive
        // distance.
        Descender = -static_cast<float>(m.descender) / 64.0f / RasterPixels;
        Atlas = Texture::FromPixels(AtlasSize, AtlasSize,
            std::vector<std::uint8_t>(static_cast<std::size_t>(AtlasSize) * AtlasSize, 0), TextureFormat::R8);
        Atlas->Filter = TextureFilter::Bilinear;
        Atlas->Wrap = TextureWrap::Clamp;
        return true;
    }

    // Sets the face's pixel size and the SDF renderer's distance range, when they differ.
    void UseSize(int pixels, int spread) {
        if (FacePixels != pixels) {
            FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(pixels));
            FacePixels = pixels;
        }
        if (FaceSpread != spread) {
            FT_Int value = spread;
            FT_Property_Set(Library, "sdf", "spread", &value);
            // Both renderers need the range: "sdf" works from outlines, as in Get, and "bsdf" from
            // coverage bitmaps, as in GetSized.
            FT_Property_Set(Library, "bsdf", "spread", &value);
            FaceSpread = spread;
        }
    }

    // The glyph of `code`, rendered into the atlas on first use. `changed` is set when the atlas grew.
    const Glyph& Get(char32_t code, bool& changed) {
        auto it = Glyphs.find(code);
        if (it != Glyphs.end()) return it->second;
        // GetSized may have left the face at another size.
        UseSize(RasterPixels, SpreadPixels);
        Glyph g;
        FT_UInt index = FT_Get_Char_Index(Face, code);
        // Index 0 means the font lacks the letter. It is stored as a copy of '?', so the next
        // request is a plain lookup. '?' itself is exempt, or a font without it would recurse
        // forever; it then gets the font's missing-letter shape.
        if (index == 0 && code != U'?') {
            const Glyph& fallback = Get(U'?', changed);
            return Glyphs.emplace(code, fallback).first->second;
        }
        if (FT_Load_Glyph(Face, index, FT_LOAD_DEFAULT) == 0) {
            FT_GlyphSlot slot = Face->glyph;
            g.Advance = static_cast<float>(slot->advance.x) / 64.0f;
            if (slot->outline.n_points > 0 && FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) == 0) {
                const FT_Bitmap& bmp = slot->bitmap;
                g.W = static_cast<int>(bmp.width);
                g.H = static_cast<int>(bmp.rows);
                g.Left = static_cast<float>(slot->bitmap_left);
                g.Top = static_cast<float>(slot->bitmap_top);
                // When there is no room the letter is still kept below, without a picture, so it
                // is not rendered again on every request.
                if (g.W > 0 && g.H > 0 && Place(g)) {
                    std::vector<std::uint8_t>& pixels = Atlas->MutablePixels();
                    for (int r = 0; r < g.H; ++r) {
                        const std::uint8_t* src = bmp.buffer + static_cast<std::ptrdiff_t>(r) * bmp.pitch;
                        // FreeType rows run top-down; atlas rows bottom-up.
                        std::uint8_t* dst = pixels.data() + static_cast<std::size_t>(g.Y + g.H - 1 - r) * AtlasSize + g.X;
                        std::copy(src, src + g.W, dst);
                    }
                    g.InAtlas = true;
                    // Only noted here; the public callers mark the texture changed once, after all
                    // their letters.
                    changed = true;
                }
            }
        }
        return Glyphs.emplace(code, g).first->second;
    }

    // Measures of a letter in ems, taken from the font's design units. They do not depend on the
    // face's current size, so UseSize is not needed and nothing is rendered.
    const GlyphMetrics& GetMetrics(char32_t code) {
        auto it = Metrics.find(code);
        if (it != Metrics.end()) return it->second;
        GlyphMetrics m;
        const FT_UInt index = FT_Get_Char_Index(Face, code);
        if (index == 0 && code != U'?') {
            GlyphMetrics fallback = GetMetrics(U'?');
            // The measures are those of '?', but the caller can still tell that the letter itself
            // is absent.
            fallback.Found = false;
            return Metrics.emplace(code, fallback).first->second;
        }
        if (FT_Load_Glyph(Face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0) {
            const float em = static_cast<float>(Face->units_per_EM);
            const FT_Glyph_Metrics& gm = Face->glyph->metrics;
            m.Found = index != 0;
            // With 1000 units to the em, an advance of 600 becomes 0.6.
            m.Advance = static_cast<float>(gm.horiAdvance) / em;
            // The bearing is the top edge above the baseline, so the bottom is bearing minus
            // height: 700 - 720 = -20 units, a little below the line.
            m.InkMin = glm::vec2(static_cast<float>(gm.horiBearingX), static_cast<float>(gm.horiBearingY - gm.height)) / em;
            m.InkMax = glm::vec2(static_cast<float>(gm.horiBearingX + gm.width), static_cast<float>(gm.horiBearingY)) / em;
        }
        return Metrics.emplace(code, m).first->second;
    }

    Texture& SizedTexture() {
        // Made on first use, and again after ClearSized has dropped it for a larger one.
        if (!Sized) {
            Sized = Texture::FromPixels(SizedSize, SizedSize,
                std::vector<std::uint8_t>(static_cast<std::size_t>(SizedSize) * static_cast<std::size_t>(SizedSize), 0),
                TextureFormat::R8);
            Sized->Filter = TextureFilter::Bilinear;
            Sized->Wrap = TextureWrap::Clamp;
        }
        return *Sized;
    }

    SizedGlyph GetSized(char32_t code, int pixels) {
        // The size fills the low 16 bits and the code the bits above: 'A' (0x41) at 32 pixels
        // gives 0x410020. Codes reach 21 bits, so 32 bits would not hold both.
        const std::uint64_t key = (static_cast<std::uint64_t>(code) << 16) | static_cast<std::uint64_t>(pixels);
        auto it = SizedGlyphs.find(key);
        if (it != SizedGlyphs.end()) return it->second;
        SizedGlyph g;
        const FT_UInt index = FT_Get_Char_Index(Face, code);
        if (index == 0 && code != U'?') {
            const SizedGlyph fallback = GetSized(U'?', pixels);
            return SizedGlyphs.emplace(key, fallback).first->second;
        }
        // With the time used up, another size of the same letter stands in. A letter with no
        // visible size yet is rendered all the same, since there is nothing to show in its place.
        if (gAllowance.Spent()) {
            if (const SizedGlyph* near = NearestSized(code, pixels)) {
                SizedGlyph standIn = *near;
                standIn.StandIn = true;
                return standIn; // not kept: the letter is made when time allows
            }
        }
        const auto started = std::chrono::steady_clock::now();
        // A fifth of the size, kept within 3 to 24: 48 pixels gives 10, 10 pixels gives 3, and 128
        // pixels gives 24.
        const int spread = SizedSpread(pixels);
        UseSize(pixels, spread);
        ++SizedRendered;
        // How much the sampled value, 0 to 1, changes over one em of distance. The range of
        // `spread` pixels covers 128 of 255 steps, so 48 pixels with a spread of 10 gives 6144 /
        // 2550, about 2.41.
        g.DistancePerEm = static_cast<float>(pixels) * 128.0f / (static_cast<float>(spread) * 255.0f);
        // Without hinting the outline keeps its design proportions, so its box in ems agrees with
        // GetMetrics at every size.
        if (FT_Load_Glyph(Face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
            FT_GlyphSlot slot = Face->glyph;
            // Through a coverage bitmap first (FreeType's "bsdf"): shapes whose outlines overlap,
            // as icon fonts' often do, come out whole instead of with seams.
            if (slot->outline.n_points > 0 && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 &&
                FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) == 0) {
                const FT_Bitmap& bmp = slot->bitmap;
                const int w = static_cast<int>(bmp.width), h = static_cast<int>(bmp.rows);
                int x = 0, y = 0;
                Texture& atlas = SizedTexture();
                if (w > 0 && h > 0 && SizedShelves.Place(w, h, x, y)) {
                    CopyBitmap(bmp, atlas.MutablePixels(), SizedSize, x, y);
                    atlas.MarkChanged();
                    const float px = static_cast<float>(pixels);
                    const float left = static_cast<float>(slot->bitmap_left), top = static_cast<float>(slot->bitmap_top);
                    // Divided by the pixel size to get ems from the pen position, with y up; the
                    // box includes the distance border around the shape.
                    g.Min = glm::vec2(left, top - static_cast<float>(h)) / px;
                    g.Max = glm::vec2(left + static_cast<float>(w), top) / px;
                    const float texel = 1.0f / static_cast<float>(SizedSize);
                    g.UvMin = glm::vec2(static_cast<float>(x), static_cast<float>(y)) * texel;
                    g.UvMax = glm::vec2(static_cast<float>(x + w), static_cast<float>(y + h)) * texel;
                    g.Visible = true;
                } else if (w > 0 && h > 0 && !SizedFullReported) {
                    Log::Warning("Font: the sized letter atlas of " + Path + " is full");
                    SizedFullReported = true;
                }
            }
        }
        // Measured around the whole job, upload excluded. A letter once begun is finished, even if
        // it uses more than was left.
        gAllowance.Take(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        // Kept even when nothing visible came out, so spaces and letters that found no room are
        // not tried again until ClearSized.
        return SizedGlyphs.emplace(key, g).first->second;
    }

    // The letter at the made size nearest to `pixels`, if any is made.
    const SizedGlyph* NearestSized(char32_t code, int pixels) const {
        // Searches outwards, the smaller size first: for 20 pixels it tries 19, 21, 18, 22 and so
        // on.
        for (int d = 1; d <= MaxSizedPixels; ++d)
            for (const int p : {pixels - d, pixels + d}) {
                if (p < 1 || p > MaxSizedPixels) continue;
                const auto it = SizedGlyphs.find((static_cast<std::uint64_t>(code) << 16) | static_cast<std::uint64_t>(p));
                // Entries without a picture are passed over, as they would show nothing.
                if (it != SizedGlyphs.end() && it->second.Visible) return &it->second;
            }
        return nullptr;
    }

    // Forgets every sized letter and starts the atlas afresh. Texture coordinates handed out
    // earlier no longer hold, which callers can notice by the changed generation.
    void ClearSized() {
        SizedGlyphs.clear();
        ++SizedGeneration;
        SizedFullReported = false;
        if (SizedSize < SizedAtlasMax) {
            SizedSize *= 2; // a bigger one, made on next use
            Sized.reset();
        } else if (Sized) {
            // Already at the largest size, so the same texture is wiped and used again. Without
            // this, remains of old letters would lie in the gaps between new ones.
            std::fill(Sized->MutablePixels().begin(), Sized->MutablePixels().end(), std::uint8_t{0});
            Sized->MarkChanged();
        }
        SizedShelves = Shelves{SizedSize};
    }

    // Finds room on the shelves of the atlas.
    bool Place(Glyph& g) {
        // The same shelf packing as Shelves::Place, for the atlas that is never cleared.
        if (ShelfX + g.W + Gap > AtlasSize) {
            ShelfX = Gap;
            ShelfY += ShelfHeight + Gap;
            ShelfHeight = 0;
        }
        if (ShelfY + g.H + Gap > AtlasSize) {
            // The flag keeps this to one warning for each font, though every further letter that
            // does not fit comes through here.
            if (!AtlasFullReported) Log::Warning("Font: the letter atlas of " + Path + " is full");
            AtlasFullReported = true;
            return false;
        }
        g.X = ShelfX;
        g.Y = ShelfY;
        ShelfX += g.W + Gap;
        ShelfHeight = std::max(ShelfHeight, g.H);
        return true;
    }
};

Font::Font(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
// Defined here because destroying an Impl needs its full definition, which ends just above.
Font::~Font() = default;

std::string Font::DefaultFile() { return AssetDirectory::FontPath("Quicksand-Bold.ttf", DefaultPath); }
std::string Font::IconFile() { return AssetDirectory::FontPath("fontawesome-webfont.ttf", IconPath); }

Font& Font::Default() { return FontLibrary::Current().Default(); }
Font& Font::Icons() { return FontLibrary::Current().Icons(); }
std::shared_ptr<Font> Font::Load(const std::string& path) { return FontLibrary::Current().Load(path); }

// Returns nullptr when the file cannot be opened; the half-built Impl cleans up after itself.
std::shared_ptr<Font> Font::Open(const std::string& path) {
    auto impl = std::make_unique<Impl>();
    if (!impl->Open(path)) return nullptr;
    return std::shared_ptr<Font>(new Font(std::move(impl)));
}

// A font whose Impl was never opened: Ok is false, it has no letter atlas, and the line measures
// keep their default values.
std::shared_ptr<Font> Font::Empty() { return std::shared_ptr<Font>(new Font(std::make_unique<Impl>())); }

bool Font::Ok() const { return mImpl->Face != nullptr; }
const std::string& Font::Path() const { return mImpl->Path; }
const std::shared_ptr<Texture>& Font::Atlas() const { return mImpl->Atlas; }
// The fixed atlas's counterpart of SizedGlyph's value: 48 * 128 / (8 * 255), about 3.01.
float Font::DistancePerEm() const { return RasterPixels * 128.0f / (SpreadPixels * 255.0f); }
float Font::LineHeight() const { return mImpl->LineHeight; }
float Font::Ascender() const { return mImpl->Ascender; }
float Font::Descender() const { return mImpl->Descender; }

std::u32string Font::DecodeUtf8(std::string_view text) {
    std::u32string codes;
    // A code takes at least one byte in UTF-8, so the byte length is room enough.
    codes.reserve(text.size());
    ForEachUtf8Code(text, [&codes](char32_t c) { codes.push_back(c); });
    return codes;
}

GlyphMetrics Font::Metrics(char32_t code) {
    if (!Ok()) return {};
    return mImpl->GetMetrics(code);
}

// Rounds a wanted size to one of a limited set, so that text at slightly different sizes shares
// letters in the atlas.
int Font::SizedPixels(float pixelsPerEm) {
    const int px = static_cast<int>(std::lround(std::clamp(pixelsPerEm, 1.0f, static_cast<float>(MaxSizedPixels))));
    // Steps grow with the size: 23 stays 23, 31 becomes 32 (step 2), and 69 becomes 68 (step 4).
    const int step = px <= 24 ? 1 : px <= 64 ? 2 : 4;
    // Clamped again because rounding to a step can go past the limit.
    return std::clamp((px + step / 2) / step * step, 1, MaxSizedPixels);
}

// Sets the allowance for all fonts together. It does not refill by itself: once used up, it stays
// so until the next call. Zero counts as used up from the start, and a negative value lifts the
// limit.
void Font::LimitSizedRendering(double milliseconds) { gAllowance.LeftMs = milliseconds < 0.0 ? -1.0 : milliseconds; }

SizedGlyph Font::Sized(char32_t code, int pixels) {
    if (!Ok() || pixels <= 0) return {};
    // Capping the size also keeps it within the range NearestSized searches.
    return mImpl->GetSized(code, std::min(pixels, MaxSizedPixels));
}

const std::shared_ptr<Texture>& Font::SizedAtlas() {
    // Makes the texture if needed, so the pointer returned is set. A copy of it may go out of date
    // when ClearSizedAtlas moves to a larger texture.
    mImpl->SizedTexture();
    return mImpl->Sized;
}

std::uint64_t Font::SizedAtlasGeneration() const { return mImpl->SizedGeneration; }
float Font::SizedAtlasFill() const { return mImpl->SizedShelves.Fill(); }
std::uint64_t Font::SizedRenderCount() const { return mImpl->SizedRendered; }

bool Font::CompactSizedAtlases(float fill) { return FontLibrary::Current().CompactSizedAtlases(fill); }

void Font::ClearSizedAtlas() { mImpl->ClearSized(); }

// Renders letters into the fixed atlas ahead of use, in slices. `next` is where to go on and is
// moved forward, so the caller passes the same variable until the result is true. Negative
// milliseconds mean no limit.
bool Font::PrepareLetters(std::u32string_view codes, std::size_t& next, double milliseconds) {
    if (!Ok()) {
        next = codes.size();
        return true;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    bool changed = false;
    while (next < codes.size()) {
        mImpl->Get(codes[next++], changed);
        // Tested after a letter is done, so each call gets at least one further, even with a limit
        // of 0.
        if (milliseconds >= 0.0 && std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= milliseconds)
            break;
    }
    if (changed) mImpl->Atlas->MarkChanged();
    return next >= codes.size();
}

std::u32string_view Font::PrintableAscii() {
    static const std::u32string letters = [] {
        std::u32string out;
        for (char32_t c = U' '; c <= U'~'; ++c) out.push_back(c);
        return out;
    }();
    return letters;
}

// The sum of all advances in ems, with no kerning. Line breaks are not treated specially, so this
// suits a single line. Letters not met before are rendered into the atlas on the way.
float Font::MeasureWidth(std::string_view text) {
    if (!Ok()) return 0.0f;
    bool changed = false;
    float width = 0.0f;
    ForEachUtf8Code(text, [&](char32_t c) { width += mImpl->Get(c, changed).Advance; });
    if (changed) mImpl->Atlas->MarkChanged();
    return width / RasterPixels;
}

TextLayout Font::Layout(std::string_view text, const TextLayoutOptions& o) {
    TextLayout layout;
    Layout(text, o, layout);
    return layout;
}

void Font::Layout(std::string_view text, const TextLayoutOptions& o, TextLayout& layout) {
    // Clearing keeps the vector's memory, so a layout reused by the caller need not allocate
    // again.
    layout.Glyphs.clear();
    layout.Min = layout.Max = glm::vec2(0.0f);
    layout.LineCount = 0;
    if (!Ok()) return;
    Impl& f = *mImpl;
    bool changed = false;

    // What a layout works with, kept between layouts (one set per thread).
    struct Line {
        std::size_t Begin, End;
        float Width;
    };
    struct Scratch {
        std::vector<TextRun> Runs;
        std::vector<Letter> Letters;
        std::vector<Line> Lines;
    };
    thread_local Scratch scratch;

    // Letters with their colours.
    std::vector<Letter>& letters = scratch.Letters;
    letters.clear();
    const auto add = [&](std::string_view s, const glm::vec4& color) {
        ForEachUtf8Code(s, [&](char32_t c) { letters.push_back({c, color}); });
    };
    if (o.RichText) {
        RichText::Parse(text, RichTextTags::Color, scratch.Runs);
        // A tag's colour replaces the base colour, but its alpha is multiplied by the base alpha,
        // so fading the whole text also fades its coloured parts.
        for (const TextRun& run : scratch.Runs)
            add(run.Text, run.HasColor ? glm::vec4(glm::vec3(run.Color), run.Color.a * o.Color.a) : o.Color);
    } else {
        add(text, o.Color);
    }

    // Lines (in ems), wrapping at spaces when a width is set.
    const float scale = o.Size / RasterPixels; // atlas pixels to the caller's units
    const float maxWidth = o.MaxWidth > 0.0f ? o.MaxWidth / scale : 0.0f;
    std::vector<Line>& lines = scratch.Lines;
    lines.clear();
    {
        std::size_t begin = 0, lastSpace = std::string::npos;
        float width = 0.0f, widthAtSpace = 0.0f;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const char32_t c = letters[i].Code;
            if (c == U'\n') {
                lines.push_back({begin, i, width});
                begin = i + 1;
                width = 0.0f;
                lastSpace = std::string::npos;
                continue;
            }
            const float advance = f.Get(c, changed).Advance;
            if (c == U' ') {
                lastSpace = i;
                // The width up to the space but without it, so a line broken here is aligned by
                // its visible letters.
                widthAtSpace = width;
            }
            // Breaks at the last space once a letter would pass the limit. With advances of 10 and
            // a limit of 45, "AB CD" breaks at D: the first line is "AB", 20 wide, and the second
            // starts at C. A space may hang over the edge, and a word with no space before it on
            // its line runs on past the limit.
            if (maxWidth > 0.0f && width + advance > maxWidth && lastSpace != std::string::npos && c != U' ') {
                lines.push_back({begin, lastSpace, widthAtSpace});
                begin = lastSpace + 1;
                width = 0.0f;
                // Letters after the break were counted on the old line, so the new line's width is
                // summed again.
                for (std::size_t k = begin; k < i; ++k) width += f.Get(letters[k].Code, changed).Advance;
                lastSpace = std::string::npos;
            }
            width += advance;
        }
        // The last line is added even when it has no letters, so there is at least one line and
        // lines.size() - 1 below cannot wrap around.
        lines.push_back({begin, letters.size(), width});
    }

    const float lineHeight = f.LineHeight * o.LineSpacing * RasterPixels;
    const float ascender = f.Ascender * RasterPixels, descender = f.Descender * RasterPixels;
    const float blockHeight = ascender + descender + lineHeight * static_cast<float>(lines.size() - 1);
    // The top edge of the block relative to the origin, with y up: Top hangs the text below the
    // origin, and Bottom stands it above.
    float top = 0.0f;
    switch (o.VerticalAlignment) {
    case TextVerticalAlignment::Top: top = 0.0f; break;
    case TextVerticalAlignment::Middle: top = blockHeight * 0.5f; break;
    case TextVerticalAlignment::Bottom: top = blockHeight; break;
    }
    float widest = 0.0f;
    for (const Line& line : lines) widest = std::max(widest, line.Width);
    const float blockLeft = o.Alignment == TextAlignment::Left ? 0.0f
                            : o.Alignment == TextAlignment::Center ? -widest * 0.5f
                                                                  : -widest;

    constexpr float texel = 1.0f / AtlasSize;
    float baseline = top - ascender;
    for (const Line& line : lines) {
        // Each line is aligned by its own width around the same origin, while the block's box uses
        // the widest line.
        float pen = o.Alignment == TextAlignment::Left ? 0.0f
                    : o.Alignment == TextAlignment::Center ? -line.Width * 0.5f
                                                          : -line.Width;
        for (std::size_t i = line.Begin; i < line.End; ++i) {
            const Glyph& g = f.Get(letters[i].Code, changed);
            if (g.InAtlas) {
                GlyphQuad q;
                // Top is measured up from the baseline to the bitmap's upper edge, so the lower
                // edge is H below that.
                q.Min = glm::vec2(pen + g.Left, baseline + g.Top - static_cast<float>(g.H)) * scale;
                q.Max = glm::vec2(pen + g.Left + static_cast<float>(g.W), baseline + g.Top) * scale;
                q.UvMin = glm::vec2(static_cast<float>(g.X), static_cast<float>(g.Y)) * texel;
                q.UvMax = glm::vec2(static_cast<float>(g.X + g.W), static_cast<float>(g.Y + g.H)) * texel;
                q.Color = letters[i].Color;
                layout.Glyphs.push_back(q);
            }
            // Outside the test above, so letters without a picture still take up their space.
            pen += g.Advance;
        }
        baseline -= lineHeight;
    }
    // The box comes from advances and font heights, not from ink, so it does not change with the
    // shapes of the letters.
    layout.Min = glm::vec2(blockLeft, top - blockHeight) * scale;
    layout.Max = glm::vec2(blockLeft + widest, top) * scale;
    layout.LineCount = static_cast<int>(lines.size());
    // Done once at the end, however many new letters this text brought in.
    if (changed) f.Atlas->MarkChanged();
}

} // namespace engine
