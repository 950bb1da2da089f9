#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <vector>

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
    std::vector<GlyphQuad> Glyphs;
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};
    int LineCount = 0;
    glm::vec2 Size() const { return Max - Min; }
};

// A TrueType font turned into a signed-distance atlas (FreeType), so that text stays sharp
// at any size and gets its outline for free. Letters are added to the atlas when first
// laid out. The atlas is a one-channel texture: 0.5 is the letter's edge, more is inside;
// DistancePerEm says how much the value changes over one em.
class Font {
public:
    static constexpr const char* DefaultPath = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

    // The game's text font (Quicksand Bold), loaded on first use. When it cannot be read the
    // error is logged once and text lays out empty.
    static Font& Default();
    // A font file, loaded once per path; nullptr (and one error line) when it cannot be read.
    static std::shared_ptr<Font> Load(const std::string& path);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool Ok() const;
    const std::string& Path() const;
    TextLayout Layout(std::string_view text, const TextLayoutOptions& options = {});
    // Width of one line of plain text (no tags read) at em size 1.
    float MeasureWidth(std::string_view text);

    const std::shared_ptr<Texture>& Atlas() const;
    float DistancePerEm() const;
    // In ems: from one baseline to the next, and above / below the baseline.
    float LineHeight() const;
    float Ascender() const;
    float Descender() const; // positive, below the baseline

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> mImpl;
};

} // namespace engine
