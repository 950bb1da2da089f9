#pragma once
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/Enums.h"

namespace content {

// Strict reading of a designed data file. Unlike the save record, a data file is written
// by the designers and shipped with the game, so anything unexpected in it (a missing
// field, a wrong type, an unknown name, a field nobody reads) stops start-up with one
// line that names the file, the field and what is wrong:
//   "content/data/game.json: IncrementalManager.IncrementalDataList[1].MaxLevel: expected an integer, found a string"
//
// The first fault wins; once a reader has failed, further reads do nothing and return
// false, so a loader can read straight through and look at Failed() at the end.
// The whole text of a file; false when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& text);

// Parses the text of a data file that must hold one JSON object. False, with one error
// line naming the file, when it is not JSON or not an object.
bool ParseDataRoot(std::string_view text, const std::string& file, nlohmann::json& root, std::string& error);

// Reads a data file and hands its text to `parse(text, path)`. A file that cannot be read
// gives a result whose Error names it, like any other fault of the data.
template <class Result, class Parse>
Result LoadDataFile(const std::string& path, Parse parse) {
    std::string text;
    if (!ReadTextFile(path, text)) {
        Result result;
        result.Error = path + ": cannot read the file";
        return result;
    }
    return parse(text, path);
}

class DataReader;

// Closes a parse: a reader that failed gives its one error line and no data (the result's
// Data back at its defaults); otherwise the result is marked Ok.
template <class Result>
Result FinishParse(const DataReader& reader, Result result);

class DataReader {
public:
    // A reader of one object of `file`, at `path` inside it ("" for the top level).
    DataReader(const nlohmann::json& object, std::string file, std::string path = {});

    bool Failed() const { return mState->Failed; }
    const std::string& Error() const { return mState->Error; }

    // Required fields: a missing one is a fault. Optional ones keep `value` when missing.
    bool Int(const char* name, int& value, bool required = true);
    bool Float(const char* name, float& value, bool required = true);
    bool Bool(const char* name, bool& value, bool required = true);
    bool String(const char* name, std::string& value, bool required = true);
    bool IntList(const char* name, std::vector<int>& value, bool required = true);

    // An enumeration member written by its name ("TicketPower").
    template <game::NamedEnum E>
    bool Enum(const char* name, E& value, bool required = true) {
        const nlohmann::json* j = Find(name, required);
        if (!j) return !Failed();
        if (!j->is_string()) return WrongType(name, "a name", *j);
        if (game::FromString(j->get_ref<const std::string&>(), value)) return true;
        std::string members;
        for (std::string_view member : game::EnumNames<E>::Values) {
            if (!members.empty()) members += ", ";
            members += member;
        }
        return Fail(name, "unknown name \"" + j->get<std::string>() + "\" (one of " + members + ")");
    }

    // A nested object; nullopt (and a fault when required) when it is missing or no object.
    std::optional<DataReader> Object(const char* name, bool required = true);
    // A list of objects; each entry's reader, in order.
    std::optional<std::vector<DataReader>> ObjectList(const char* name, bool required = true);

    // Faults every field of this object that is not one of `known` (a misspelt field
    // would otherwise be silently ignored).
    bool OnlyFields(std::initializer_list<const char*> known);

    // True when this object has the field (an optional field may change what else is needed).
    bool Has(const char* name) const;
    // Records a fault of a field of this object (or of the object itself with "").
    bool Fail(const std::string& field, const std::string& what);
    // The full path of a field, for messages ("IncrementalManager.IncrementalDataList[0].Name").
    std::string PathOf(const std::string& field) const;

private:
    struct State {
        bool Failed = false;
        std::string Error;
    };
    DataReader(const nlohmann::json& object, std::string file, std::string path, std::shared_ptr<State> state);

    const nlohmann::json* Find(const char* name, bool required);
    bool WrongType(const char* name, const char* expected, const nlohmann::json& found);
    static bool ToInt(const nlohmann::json& j, int& out);

    const nlohmann::json* mObject;
    std::string mFile;
    std::string mPath;
    std::shared_ptr<State> mState; // shared by the readers of nested objects
};

template <class Result>
Result FinishParse(const DataReader& reader, Result result) {
    if (reader.Failed()) {
        result.Error = reader.Error();
        result.Data = {};
        return result;
    }
    result.Ok = true;
    return result;
}

} // namespace content
