#include "app/SettingsTransfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Settings.h"
#include "game/airport/AreaData.h"
#include "game/airport/AreaManager.h"
#include "game/core/Constants.h"
#include "game/save/JsonConverter.h"
#include "game/save/JsonRecordReader.h"
#include "game/save/PlayerData.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// What a stored key holds, and so how its value is checked.
enum class KeyKind {
    PlayerRecord, // the player record's JSON text, read by the game's own reader
    AreaRecord,   // the airport record's JSON text, likewise
    Switch,       // a player's switch: 1 on, 0 off
    KeptText,     // an unreadable record the game set aside; never read back
};

struct KnownKey {
    std::string Name;
    KeyKind Kind;
};

const std::vector<KnownKey>& KnownKeys() {
    static const std::vector<KnownKey> keys = {
        {game::Constants::PLAYER_DATA, KeyKind::PlayerRecord},
        {game::JsonConverter::BackupKey(), KeyKind::PlayerRecord},
        {game::JsonConverter::CorruptKey(), KeyKind::KeptText},
        {game::AreaManager::AREA_DATA, KeyKind::AreaRecord},
        {game::AreaManager::CorruptKey(), KeyKind::KeptText},
        {game::Constants::SOUND_STATE, KeyKind::Switch},
        {game::Constants::VIBRATION_STATE, KeyKind::Switch},
    };
    return keys;
}

const KnownKey* FindKnownKey(const std::string& name) {
    for (const KnownKey& key : KnownKeys())
        if (key.Name == name) return &key;
    return nullptr;
}

std::string KnownKeyList() {
    std::string out;
    for (const KnownKey& key : KnownKeys()) out += (out.empty() ? "" : ", ") + key.Name;
    return out;
}

// A key as it appears in a message: as it is, or as a JSON string when it is empty or
// holds control characters, and cut short when long, so that the message stays one
// readable line.
std::string ShownKey(const std::string& key) {
    constexpr std::size_t longest = 64;
    bool plain = !key.empty();
    for (const unsigned char c : key)
        if (c < 0x20 || c == 0x7f) plain = false;
    std::string shown = plain ? key : Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
    if (shown.size() > longest) shown = shown.substr(0, longest) + "...";
    return shown;
}

// The first few field paths, and how many more there are.
std::string FewPaths(const std::vector<std::string>& paths) {
    constexpr std::size_t shown = 5;
    if (paths.size() <= shown) return game::JsonRecordReader::JoinPaths(paths);
    std::vector<std::string> first(paths.begin(), paths.begin() + shown);
    return game::JsonRecordReader::JoinPaths(first) + " and " + std::to_string(paths.size() - shown) + " more";
}

// Checks a record text with the reader the game loads it with. A record the reader can
// only take by putting defaults in place of unusable values is refused too: the game
// would start with those fields reset.
template <class Record>
std::string CheckRecordText(const Json& value, const char* what) {
    if (!value.is_string()) return std::string("must be the ") + what + " as JSON text (a string)";
    std::vector<std::string> problems;
    if (!Record::FromJsonText(value.get_ref<const std::string&>(), problems))
        return std::string("the game cannot read it as the ") + what + " (the text is no JSON object)";
    if (!problems.empty())
        return "unusable values of " + FewPaths(problems) + " in the " + what + " (the game would reset them)";
    return "";
}

// What is wrong with the value of a known key; empty when it is fine.
std::string CheckValue(const KnownKey& key, const Json& value) {
    switch (key.Kind) {
    case KeyKind::PlayerRecord: return CheckRecordText<game::PlayerData>(value, "player record");
    case KeyKind::AreaRecord: return CheckRecordText<game::AreaData>(value, "airport record");
    case KeyKind::Switch:
        return value.is_number_integer() && (value == 0 || value == 1) ? "" : "must be 1 (on) or 0 (off)";
    case KeyKind::KeptText: return value.is_string() ? "" : "must be a string";
    }
    return "";
}

// Closes a file descriptor when it goes out of scope.
struct FileDescriptor {
    int Fd = -1;
    ~FileDescriptor() {
        if (Fd >= 0) ::close(Fd);
    }
};

} // namespace

std::string DumpSettings(const engine::Settings& settings) {
    Json out = Json::object();
    for (const auto& entry : settings.All()) {
        if (const auto* s = std::get_if<std::string>(&entry.Val))
            out[entry.Key] = *s;
        else
            out[entry.Key] = std::get<int>(entry.Val);
    }
    return out.dump(2);
}

ImportResult ImportSettings(engine::Settings& settings, const std::string& jsonText, const std::string& fileName) {
    ImportResult result;
    const auto refuse = [&](const std::string& what) {
        result.Error = fileName + ": " + what;
        return result;
    };
    if (jsonText.size() > MaxImportBytes)
        return refuse("larger than " + std::to_string(MaxImportBytes / (1024 * 1024)) + " MiB, far more than any save");

    // The JSON reader keeps only the last of repeated keys; the file's keys are noted as
    // they are read so that a repeated one is refused instead of half ignored.
    std::set<std::string> seen;
    std::string repeated;
    bool hasRepeated = false;
    const Json::parser_callback_t noteKeys = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::key && depth == 1) {
            const auto& key = parsed.get_ref<const std::string&>();
            if (!seen.insert(key).second && !hasRepeated) {
                repeated = key;
                hasRepeated = true;
            }
        }
        return true;
    };
    Json doc;
    try {
        doc = Json::parse(jsonText, noteKeys);
    } catch (const Json::exception& e) {
        // A syntax error, or a number too large for any type (1e400).
        std::string why = e.what();
        if (const auto end = why.find("] "); !why.empty() && why.front() == '[' && end != std::string::npos)
            why.erase(0, end + 2);
        return refuse("not valid JSON (" + why + ")");
    }
    if (!doc.is_object()) return refuse("expected a JSON object of key -> value");
    if (hasRepeated) return refuse(ShownKey(repeated) + ": given more than once");

    std::vector<std::pair<std::string, engine::Settings::Value>> values;
    for (const auto& [key, value] : doc.items()) {
        const KnownKey* known = FindKnownKey(key);
        if (!known) return refuse(ShownKey(key) + ": not a key the game stores (it stores " + KnownKeyList() + ")");
        if (const std::string wrong = CheckValue(*known, value); !wrong.empty())
            return refuse(ShownKey(key) + ": " + wrong);
        if (value.is_string()) values.emplace_back(key, value.get<std::string>());
        else values.emplace_back(key, value.get<int>());
    }
    for (const auto& [key, value] : values) {
        if (const auto* s = std::get_if<std::string>(&value))
            settings.SetString(key, *s);
        else
            settings.SetInt(key, std::get<int>(value));
    }
    if (!settings.Save()) return refuse("the stored settings could not be written");
    result.Ok = true;
    result.KeysWritten = static_cast<int>(values.size());
    return result;
}

ImportResult ImportSettingsFromFile(engine::Settings& settings, const std::string& path) {
    ImportResult result;
    const auto refuse = [&](const std::string& what) {
        result.Error = path + ": " + what;
        return result;
    };
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.Fd < 0) return refuse(std::string("cannot be read (") + std::strerror(errno) + ")");
    struct stat info {};
    if (::fstat(file.Fd, &info) == 0 && S_ISDIR(info.st_mode)) return refuse("is a directory");

    // One byte more than the limit is enough to know that a file is over it.
    std::string text;
    char buffer[65536];
    while (text.size() <= MaxImportBytes) {
        const ssize_t got = ::read(file.Fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return refuse(std::string("cannot be read (") + std::strerror(errno) + ")");
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return ImportSettings(settings, text, path);
}

} // namespace app
