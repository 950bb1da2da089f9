#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

// Calls `code(char32_t)` for each code point of UTF-8 `text`, in order, without making a
// copy; a broken sequence gives U+FFFD and moves on one byte.
template <class F>
void ForEachUtf8Code(std::string_view text, F&& code) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra == 0) {
            code(static_cast<char32_t>(c));
            ++i;
            continue;
        }
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            code(char32_t{0xFFFD});
            ++i;
            continue;
        }
        char32_t cp = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cc >> 6) != 0x2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            code(char32_t{0xFFFD});
            ++i;
            continue;
        }
        code(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

} // namespace engine
