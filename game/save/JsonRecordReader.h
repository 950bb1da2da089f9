#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/Enums.h"

namespace game {

// Reads the fields of a stored record (a JSON object) into a record in memory, leniently:
// a field that is missing keeps the value it has; a field whose JSON value cannot be the
// field's value (wrong JSON type, a number that is not finite, an int out of the 32-bit
// range or with a fraction, a number that is no member of the field's enumeration) also
// keeps it, and its path is noted in `problems` so that the caller can report them all
// in one line. Fields the record does not know are never looked at.
//
// A record type R takes part with `void ReadJson(JsonRecordReader& reader)`.
class JsonRecordReader {
public:
    JsonRecordReader(const nlohmann::ordered_json& object, std::vector<std::string>& problems, std::string path = {});

    void Field(const char* name, int& value);
    void Field(const char* name, float& value);
    void Field(const char* name, bool& value);
    void Field(const char* name, std::string& value);
    void Field(const char* name, std::vector<int>& value);

    template <NamedEnum E>
    void Field(const char* name, E& value) {
        const nlohmann::ordered_json* j = Find(name);
        if (!j) return;
        int raw = 0;
        if (auto member = ToInt(*j, raw) ? EnumFromInt<E>(raw) : std::nullopt) value = *member;
        else Problem(name);
    }

    // A nested record.
    template <class R>
    void Record(const char* name, R& value) {
        const nlohmann::ordered_json* j = Find(name);
        if (!j) return;
        if (!j->is_object()) return Problem(name);
        JsonRecordReader nested(*j, mProblems, PathOf(name));
        value.ReadJson(nested);
    }

    // A list of records. An entry that is not a JSON object becomes a default record, so
    // the entries keep their places.
    template <class R>
    void List(const char* name, std::vector<R>& value) {
        const nlohmann::ordered_json* j = Find(name);
        if (!j) return;
        if (!j->is_array()) return Problem(name);
        std::vector<R> out(j->size());
        for (std::size_t i = 0; i < j->size(); ++i) {
            const std::string entryPath = PathOf(name) + "[" + std::to_string(i) + "]";
            if (!(*j)[i].is_object()) {
                mProblems.push_back(entryPath);
                continue;
            }
            JsonRecordReader nested((*j)[i], mProblems, entryPath);
            out[i].ReadJson(nested);
        }
        value = std::move(out);
    }

    // The problem paths as one list for a log line: "A, B.c, D[2]".
    static std::string JoinPaths(const std::vector<std::string>& paths);

    // An int from a JSON number: whole and within the 32-bit range.
    static bool ToInt(const nlohmann::ordered_json& j, int& out);
    // A float from a JSON number: finite once it is a float.
    static bool ToFloat(const nlohmann::ordered_json& j, float& out);

private:
    const nlohmann::ordered_json* Find(const char* name) const;
    void Problem(const char* name) { mProblems.push_back(PathOf(name)); }
    std::string PathOf(const char* name) const { return mPath.empty() ? name : mPath + "." + name; }

    const nlohmann::ordered_json& mObject;
    std::vector<std::string>& mProblems;
    std::string mPath;
};

} // namespace game
