#pragma once
#include <string_view>

namespace engine {

// The icons of the icon font (Font Awesome), drawn like letters: they take the colour of
// the graphic that shows them and stay sharp at any size.
enum class Icon {
    None,
    Coin,
    Gear,
    Star,
    Lock,
    Sound,
    SoundOff,
    Vibration,
    Music,
    Play,
    Plane,
    Person,
    Arrow,
    Hand,
    Running,
    Check,
    Cross,
    Replay,
};

// The icon's character in the icon font, as UTF-8; empty for None.
std::string_view IconText(Icon icon);
// The same as a code point; 0 for None.
char32_t IconCode(Icon icon);
// "coin", "gear", ... as data files name them; false for an unknown name.
bool IconFromName(std::string_view name, Icon& out);

} // namespace engine
