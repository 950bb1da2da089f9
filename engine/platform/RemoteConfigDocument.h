#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/RemoteConfigSchema.h"

namespace engine {

// One remote configuration document, checked: a JSON object whose values are strings,
// bools or numbers, `{"IsTweakerOn": true, "GateHealthMultiplierList": "1,1.2,1.5"}`.
// Keys the game does not read are kept (a newer build may read them from the same
// cache); keys it reads hold the type it reads them as.
class RemoteConfigDocument {
public:
    using Value = std::variant<std::string, bool, double>;

    // Reads and checks `text`. Refused (nullopt, with the reason in one line in `error`)
    // when it is not JSON, not an object, holds a value that is no string, bool or number
    // (null, a list, an object), or gives a key of `schema` another type than its own
    // (numbers must also fit a float).
    static std::optional<RemoteConfigDocument> Parse(std::string_view text, const RemoteConfigSchema& schema,
                                                     std::string& error);

    // The value of `key`; null when the document has none.
    const Value* Find(const std::string& key) const;
    std::size_t Size() const { return mValues.size(); }
    // Compact JSON text that Parse reads back to the same values.
    std::string ToJson() const;

private:
    std::map<std::string, Value> mValues;
};

} // namespace engine
