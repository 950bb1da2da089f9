/*
 * Keeps each font that opens under its path, so later loads share one object. A path that fails is
 * not stored, and loading it again tries the file and logs again.
 */
#include "engine/render/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/Font.h"

namespace engine {

std::shared_ptr<Font> FontLibrary::Load(const std::string& path) {
    auto it = mFonts.find(path);
    if (it != mFonts.end()) return it->second;
    std::shared_ptr<Font> font = Font::Open(path);
    if (!font) {
        Log::Error("Font: cannot read " + path);
        return nullptr;
    }
    mFonts.emplace(path, font);
    return font;
}

Font& FontLibrary::Fallback(std::shared_ptr<Font>& slot, std::string (*path)()) {
    if (slot) return *slot;
    // The file is looked for only the first time: finding it walks the data folders.
    slot = Load(path());
    if (!slot) slot = Font::Empty(); // lays out empty
    return *slot;
}

Font& FontLibrary::Default() { return Fallback(mDefault, &Font::DefaultFile); }
Font& FontLibrary::Icons() { return Fallback(mIcons, &Font::IconFile); }

bool FontLibrary::CompactSizedAtlases(float fill) {
    bool cleared = false;
    for (auto& [path, font] : mFonts)
        if (font->SizedAtlasFill() > fill) {
            font->ClearSizedAtlas();
            cleared = true;
        }
    return cleared;
}

} // namespace engine
