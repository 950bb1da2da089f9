#include "engine/ui/Icons.h"

#include <array>
#include <string>

namespace engine {

namespace {

struct IconEntry {
    Icon Id;
    const char* Name;
    char32_t Code; // Font Awesome 4.7
};

// Font Awesome 4.7 has no coin: the dollar sign stands for it (drawn on a gold disc it
// reads as one). The running figure is the "child" glyph, the one with arms and legs out.
constexpr std::array<IconEntry, 17> Entries{{
    {Icon::Coin, "coin", 0xF155},      // usd
    {Icon::Gear, "gear", 0xF013},      // cog
    {Icon::Star, "star", 0xF005},
    {Icon::Lock, "lock", 0xF023},
    {Icon::Sound, "sound", 0xF028},    // volume-up
    {Icon::SoundOff, "sound-off", 0xF026}, // volume-off
    {Icon::Vibration, "vibration", 0xF10B}, // mobile
    {Icon::Music, "music", 0xF001},
    {Icon::Play, "play", 0xF04B},
    {Icon::Plane, "plane", 0xF072},
    {Icon::Person, "person", 0xF007},  // user
    {Icon::Arrow, "arrow", 0xF061},    // arrow-right
    {Icon::Hand, "hand", 0xF25A},      // hand-pointer-o
    {Icon::Running, "running", 0xF1AE}, // child
    {Icon::Check, "check", 0xF00C},
    {Icon::Cross, "cross", 0xF00D},    // times
    {Icon::Replay, "replay", 0xF01E},  // repeat
}};

std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

} // namespace

std::string_view IconText(Icon icon) {
    static const std::array<std::string, Entries.size()> texts = [] {
        std::array<std::string, Entries.size()> out;
        for (std::size_t i = 0; i < Entries.size(); ++i) out[i] = Utf8(Entries[i].Code);
        return out;
    }();
    for (std::size_t i = 0; i < Entries.size(); ++i)
        if (Entries[i].Id == icon) return texts[i];
    return {};
}

char32_t IconCode(Icon icon) {
    for (const IconEntry& e : Entries)
        if (e.Id == icon) return e.Code;
    return 0;
}

bool IconFromName(std::string_view name, Icon& out) {
    for (const IconEntry& e : Entries) {
        if (name == e.Name) {
            out = e.Id;
            return true;
        }
    }
    return false;
}

} // namespace engine
