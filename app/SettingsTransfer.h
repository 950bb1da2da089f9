#pragma once
#include <string>

namespace engine {
class Settings;
}

namespace app {

// The player's backup of a save: every stored setting as one JSON object,
// key -> value, strings as JSON strings and integers as JSON numbers.
std::string DumpSettings(const engine::Settings& settings);

struct ImportResult {
    bool Ok = false;
    int KeysWritten = 0;
    std::string Error; // one line naming the file and the key
};

// Writes the keys of such an object into the settings and saves them in one go.
// Nothing is written unless the whole text is valid: a JSON object whose values are
// strings or integers that fit 32 bits. The game checks what it reads when it loads.
ImportResult ImportSettings(engine::Settings& settings, const std::string& jsonText, const std::string& fileName);

} // namespace app
