#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/core/CurrentInstance.h"

namespace engine {

class Font;

// The fonts of a program, with their letter atlases: each file loaded once, the game's text
// and icon fonts made on first use. The program makes one for its run (the game's main does);
// while it lives it is the current library, which Font::Load, Font::Default and Font::Icons
// use, and destroying it lets go of its fonts and atlases (text drawn afterwards loads
// again). Libraries nest: the one made last is current until it goes. A program that makes
// none (a test, a benchmark) uses one of the process, made on first use.
class FontLibrary : public CurrentInstance<FontLibrary> {
public:
    // A font file, loaded once; nullptr (and one error line) when it cannot be read.
    std::shared_ptr<Font> Load(const std::string& path);
    // The game's text font (Font::DefaultFile) and icon font (Font::IconFile); a font that
    // cannot be read lays out empty (its error is logged once).
    Font& Default();
    Font& Icons();
    // Fonts loaded so far (the empty stand-ins of unreadable files not counted).
    std::size_t Count() const { return mFonts.size(); }
    // Sized atlases fuller than `fill` start again (see Font::CompactSizedAtlases); true
    // when one did.
    bool CompactSizedAtlases(float fill);

private:
    Font& Fallback(std::shared_ptr<Font>& slot, std::string (*path)());

    std::map<std::string, std::shared_ptr<Font>> mFonts;
    std::shared_ptr<Font> mDefault;
    std::shared_ptr<Font> mIcons;
};

} // namespace engine
