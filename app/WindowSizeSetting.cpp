/*
 * Turns window sizes into text and back, and keeps one in the settings. Parse and Load share one
 * reader but differ on sides out of range: Parse refuses them, Load pulls them in. Store clamps
 * before it formats, so its text reads back as the same size.
 */
#include "app/WindowSizeSetting.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Settings.h"

namespace app {

namespace {
// A whole number of at most six digits at `text[from, to)`; -1 when it is not one.
int Side(const std::string& text, std::size_t from, std::size_t to) {
    // Six digits stay below 1,000,000, so the sum below cannot overflow an int. An empty side, as
    // in "x960", also ends here.
    if (to <= from || to - from > 6) return -1;
    int value = 0;
    for (std::size_t i = from; i < to; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The size written in `text`, whatever its sides; nullopt when it is not "WxH".
std::optional<WindowSize> Read(const std::string& text) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    const int width = Side(text, 0, x);
    // Takes in all the rest, so a second "x" or a trailing space fails the digit check.
    const int height = Side(text, x + 1, text.size());
    if (width < 0 || height < 0) return std::nullopt;
    return WindowSize{width, height};
}
} // namespace

std::optional<WindowSize> WindowSizeSetting::Parse(const std::string& text) {
    const std::optional<WindowSize> size = Read(text);
    // "100x960" clamps to 160x960, which differs from what was read, so it is refused.
    if (!size || Clamp(*size) != *size) return std::nullopt;
    return size;
}

std::string WindowSizeSetting::Format(const WindowSize& size) {
    return std::to_string(size.Width) + "x" + std::to_string(size.Height);
}

WindowSize WindowSizeSetting::Clamp(const WindowSize& size) {
    return {std::clamp(size.Width, SmallestSide, LargestSide), std::clamp(size.Height, SmallestSide, LargestSide)};
}

std::optional<WindowSize> WindowSizeSetting::Load(const engine::Settings& settings) {
    const std::optional<WindowSize> size = Read(settings.GetString(Key));
    if (!size) return std::nullopt;
    return Clamp(*size);
}

void WindowSizeSetting::Store(engine::Settings& settings, const WindowSize& size) {
    const std::string text = Format(Clamp(size));
    if (settings.HasKey(Key) && settings.GetString(Key) == text) return;
    settings.SetString(Key, text);
    settings.Save();
}

} // namespace app
