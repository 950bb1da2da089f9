#pragma once
#include <cstddef>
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
    std::string Error; // one line: "<file>: <what is wrong>" or "<file>: <key>: <what is wrong>"
};

// No backup of a save comes near this size; a bigger file is not one.
inline constexpr std::size_t MaxImportBytes = 4u * 1024u * 1024u;

// Writes the keys of such an object into the settings and saves them in one go.
// Nothing is written unless the whole text passes:
// - at most MaxImportBytes, a JSON object, each key once;
// - only the keys the game stores: "PlayerData" and its copy "PlayerData.bak" (texts the
//   game's player-record reader reads without an unusable value), "AreaData" (the same
//   with the airport-record reader), "SoundState" and "VibrationState" (the integer 0 or 1),
//   and "PlayerData.corrupt" / "AreaData.corrupt" (any text: the game keeps unreadable
//   records there for inspection and never reads them back).
ImportResult ImportSettings(engine::Settings& settings, const std::string& jsonText, const std::string& fileName);

// Reads the file at `path` (a regular file or a stream such as /dev/stdin, never more
// than MaxImportBytes + 1 bytes of it) and imports it as above. A path that cannot be
// read or is a directory is refused with the reason.
ImportResult ImportSettingsFromFile(engine::Settings& settings, const std::string& path);

} // namespace app
