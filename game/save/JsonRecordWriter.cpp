#include "game/save/JsonRecordWriter.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace game {

namespace {
// Plain keys and values need no escaping; anything else goes through the JSON library,
// which escapes and repairs broken UTF-8.
bool IsPlainText(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') return false;
    return true;
}

void AppendString(std::string& out, std::string_view text) {
    if (IsPlainText(text)) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    out += nlohmann::ordered_json(std::string(text)).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
} // namespace

void JsonRecordWriter::Key(const char* name) {
    if (!mFirst) mOut += ',';
    mFirst = false;
    AppendString(mOut, name);
    mOut += ':';
}

void JsonRecordWriter::Field(const char* name, int value) {
    Key(name);
    char buffer[16];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    mOut.append(buffer, written.ptr);
}

void JsonRecordWriter::Field(const char* name, float value) {
    Key(name);
    // JSON has no infinities or NaN; keep as much of an overflowed amount as a float can.
    if (std::isnan(value)) value = 0.0f;
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<float>::max(), value);
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view digits(buffer, static_cast<std::size_t>(written.ptr - buffer));
    mOut += digits;
    // Written as a float so readers see a number with a fraction part, as 0.0 or 12.0.
    if (digits.find_first_of(".e") == std::string_view::npos) mOut += ".0";
}

void JsonRecordWriter::Field(const char* name, bool value) {
    Key(name);
    mOut += value ? "true" : "false";
}

void JsonRecordWriter::Field(const char* name, const std::string& value) {
    Key(name);
    AppendString(mOut, value);
}

void JsonRecordWriter::Field(const char* name, const std::vector<int>& value) {
    Key(name);
    mOut += '[';
    char buffer[16];
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0) mOut += ',';
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value[i]);
        mOut.append(buffer, written.ptr);
    }
    mOut += ']';
}

} // namespace game
