#pragma once
#include <string>
#include <variant>
#include <vector>

namespace engine {

// Stored settings: strings and integers by key, kept between runs.
// Setters change the in-memory values at once (getters see them); Save() makes every
// change since the last Save durable as one committed transaction.
class Settings {
public:
    using Value = std::variant<std::string, int>;
    struct Entry {
        std::string Key;
        Value Val;
    };

    virtual ~Settings() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    // The stored string, or `fallback` when the key is missing or holds an integer.
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
    // The stored integer, or `fallback` when the key is missing or holds a string.
    virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // Commits the pending changes. Returns false (and logs one error) when the
    // store could not write them; the in-memory values are kept either way.
    virtual bool Save() = 0;
    // Forces what is committed all the way to disk (pause, quit). Cheap when nothing is pending.
    virtual void Flush() {}

    // Every stored key with its value, sorted by key.
    virtual std::vector<Entry> All() const = 0;

    // The keys whose changes are not committed yet, sorted: after a Save() that failed, what
    // the stored copy lacks. Empty once a Save() succeeds; a store that cannot tell
    // answers an empty list.
    virtual std::vector<std::string> UnsavedKeys() const { return {}; }
};

} // namespace engine
