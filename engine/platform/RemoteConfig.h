#pragma once
#include <map>
#include <string>

namespace engine {

// Values by key from the publisher's remote configuration service. A backend fetches them
// into its cache in its own time; what the game reads at start-up is what the cache held
// then, so a change on the service side takes effect at the next launch. Every read takes
// the value to return when the service has none for the key (or none of that type).
class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    virtual std::string GetString(const std::string& key, const std::string& fallback) const = 0;
    virtual bool GetBool(const std::string& key, bool fallback) const = 0;
    virtual float GetFloat(const std::string& key, float fallback) const = 0;
};

// The backend of a build without a remote service: it has no values, every read answers
// its fallback.
class DefaultsRemoteConfig final : public RemoteConfig {
public:
    std::string GetString(const std::string& key, const std::string& fallback) const override;
    bool GetBool(const std::string& key, bool fallback) const override;
    float GetFloat(const std::string& key, float fallback) const override;
};

// Values held in memory, set by hand: the test backend. Values are kept as the service
// sends them, as text; a bool is "true"/"false" (or "1"/"0"), a float a number with a
// point as the decimal separator. A value that does not read as the asked type answers
// the fallback.
class MemoryRemoteConfig final : public RemoteConfig {
public:
    std::map<std::string, std::string> Values;

    void Set(const std::string& key, std::string value) { Values[key] = std::move(value); }

    std::string GetString(const std::string& key, const std::string& fallback) const override;
    bool GetBool(const std::string& key, bool fallback) const override;
    float GetFloat(const std::string& key, float fallback) const override;
};

} // namespace engine
