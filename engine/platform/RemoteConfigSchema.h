#pragma once
#include <map>
#include <string>

namespace engine {

// The type a game reads a remote configuration key as.
enum class RemoteValueType { String, Bool, Number };

// The keys a game reads, each with its type. A remote document that gives one of these
// keys a value of another type is refused as a whole.
using RemoteConfigSchema = std::map<std::string, RemoteValueType>;

inline const char* RemoteValueTypeName(RemoteValueType type) {
    switch (type) {
    case RemoteValueType::String: return "a string";
    case RemoteValueType::Bool: return "true or false";
    case RemoteValueType::Number: return "a number";
    }
    return "?";
}

} // namespace engine
