#include "engine/render/RichText.h"

#include "engine/render/Color.h"

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char a = text[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != prefix[i]) return false;
    }
    return true;
}

void Append(std::vector<TextRun>& runs, std::string_view text, const std::vector<glm::vec4>& stack) {
    if (text.empty()) return;
    const bool colored = !stack.empty();
    const glm::vec4 color = colored ? stack.back() : glm::vec4(1.0f);
    if (!runs.empty() && runs.back().HasColor == colored && (!colored || runs.back().Color == color)) {
        runs.back().Text.append(text);
        return;
    }
    runs.push_back({std::string(text), colored, color});
}

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<glm::vec4> stack;
    std::size_t plainStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('>', i);
        if (close == std::string_view::npos) break;
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool understood = false;
        if (StartsWithNoCase(tag, "color=")) {
            std::string_view value = tag.substr(6);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
            glm::vec4 color;
            if (Color::TryParse(value, color)) {
                Append(runs, text.substr(plainStart, i - plainStart), stack);
                stack.push_back(color);
                understood = true;
            }
        } else if (StartsWithNoCase(tag, "/color") && tag.size() == 6) {
            Append(runs, text.substr(plainStart, i - plainStart), stack);
            if (!stack.empty()) stack.pop_back();
            understood = true;
        }
        if (understood) {
            i = close + 1;
            plainStart = i;
        } else {
            ++i; // not a tag of ours: the '<' is text
        }
    }
    Append(runs, text.substr(plainStart), stack);
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    for (const TextRun& run : Parse(text)) out += run.Text;
    return out;
}

} // namespace engine
