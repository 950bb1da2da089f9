/*
 * Turns parsed JSON into typed values and keeps the first fault as one line with file and field
 * path. Typed reads look their field up through Find, check its JSON type and only then write the
 * caller's variable. Readers of nested objects share one State, so a fault deep in a list also
 * stops the reads of its parents. A reader only points into the JSON document, which must outlive
 * it and stay unchanged.
 */
#include "content/DataReader.h"

#include <fstream>
#include <sstream>

#include <cmath>
#include <limits>

namespace content {

namespace {

// Words each type with its article so that it fits after "found" in a fault line.
std::string JsonTypeName(const nlohmann::json& j) {
    switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "true or false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a decimal number";
    default: return "something else";
    }
}

} // namespace

// Starts a new State; readers made later by Object and ObjectList join it instead of getting their
// own.
DataReader::DataReader(const nlohmann::json& object, std::string file, std::string path)
    : DataReader(object, std::move(file), std::move(path), std::make_shared<State>()) {}

DataReader::DataReader(const nlohmann::json& object, std::string file, std::string path, std::shared_ptr<State> state)
    : mObject(&object), mFile(std::move(file)), mPath(std::move(path)), mState(std::move(state)) {}

// Path "PoolManager" and field "PoolPrefabs[2]" give "PoolManager.PoolPrefabs[2]"; when either
// side is empty the dot is left out.
std::string DataReader::PathOf(const std::string& field) const {
    if (mPath.empty()) return field;
    if (field.empty()) return mPath;
    return mPath + "." + field;
}

// Answers false even when an earlier fault is kept, so callers can end with return Fail(...).
bool DataReader::Fail(const std::string& field, const std::string& what) {
    if (mState->Failed) return false;
    mState->Failed = true;
    const std::string where = PathOf(field);
    mState->Error = mFile + ": " + (where.empty() ? std::string() : where + ": ") + what;
    return false;
}

bool DataReader::Has(const char* name) const { return mObject->is_object() && mObject->contains(name); }

// Null has two meanings, which callers tell apart with !Failed(): true for an absent optional
// field, whose value stays as it was, false for a fault.
const nlohmann::json* DataReader::Find(const char* name, bool required) {
    if (mState->Failed) return nullptr;
    auto it = mObject->find(name);
    if (it == mObject->end()) {
        if (required) Fail(name, "missing required field");
        return nullptr;
    }
    return &*it;
}

bool DataReader::WrongType(const char* name, const char* expected, const nlohmann::json& found) {
    return Fail(name, std::string("expected ") + expected + ", found " + JsonTypeName(found));
}

// The parser stores non-negative integers as unsigned and negative ones as signed. The unsigned
// test must come first because is_number_integer is true for both, and a value above the int64
// range would wrap before it is compared. 2147483648 fails, -2147483648 passes.
bool DataReader::ToInt(const nlohmann::json& j, int& out) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

bool DataReader::Int(const char* name, int& value, bool required) {
    const nlohmann::json* j = Find(name, required);
    if (!j) return !Failed();
    // A number written as 3.0 is stored as a decimal and refused here, although it is whole.
    if (!j->is_number_integer()) return WrongType(name, "an integer", *j);
    if (!ToInt(*j, value)) return Fail(name, "integer out of range");
    return true;
}

bool DataReader::Float(const char* name, float& value, bool required) {
    const nlohmann::json* j = Find(name, required);
    if (!j) return !Failed();
    if (!j->is_number()) return WrongType(name, "a number", *j);
    const auto v = static_cast<float>(j->get<double>());
    // A double such as 1e39 is finite but becomes infinity as a float, so the check follows the
    // conversion and comes before value is written.
    if (!std::isfinite(v)) return Fail(name, "number out of range");
    value = v;
    return true;
}

bool DataReader::Bool(const char* name, bool& value, bool required) {
    const nlohmann::json* j = Find(name, required);
    if (!j) return !Failed();
    if (!j->is_boolean()) return WrongType(name, "true or false", *j);
    value = j->get<bool>();
    return true;
}

bool DataReader::String(const char* name, std::string& value, bool required) {
    const nlohmann::json* j = Find(name, required);
    if (!j) return !Failed();
    if (!j->is_string()) return WrongType(name, "a string", *j);
    value = j->get<std::string>();
    return true;
}

bool DataReader::IntList(const char* name, std::vector<int>& value, bool required) {
    const nlohmann::json* j = Find(name, required);
    if (!j) return !Failed();
    if (!j->is_array()) return WrongType(name, "a list of integers", *j);
    // Filled aside so that a bad entry leaves the caller's list as it was.
    std::vector<int> out(j->size());
    for (std::size_t i = 0; i < j->size(); ++i) {
        const std::string entry = std::string(name) + "[" + std::to_string(i) + "]";
        if (!(*j)[i].is_number_integer()) return Fail(entry, "expected an integer, found " + JsonTypeName((*j)[i]));
        if (!ToInt((*j)[i], out[i])) return Fail(entry, "integer out of range");
    }
    value = std::move(out);
    return true;
}

std::optional<DataReader> DataReader::Object(const char* name, bool required) {
    const nlohmann::json* j = Find(name, required);
    if (!j) return std::nullopt;
    if (!j->is_object()) {
        WrongType(name, "an object", *j);
        return std::nullopt;
    }
    // The child gets the same State and a longer path, so its faults reach this reader and name
    // the full way down.
    return DataReader(*j, mFile, PathOf(name), mState);
}

std::optional<std::vector<DataReader>> DataReader::ObjectList(const char* name, bool required) {
    const nlohmann::json* j = Find(name, required);
    if (!j) return std::nullopt;
    if (!j->is_array()) {
        WrongType(name, "a list", *j);
        return std::nullopt;
    }
    // An empty list gives an empty vector, not nullopt, and is no fault here.
    std::vector<DataReader> entries;
    entries.reserve(j->size());
    for (std::size_t i = 0; i < j->size(); ++i) {
        const std::string entry = std::string(name) + "[" + std::to_string(i) + "]";
        if (!(*j)[i].is_object()) {
            Fail(entry, "expected an object, found " + JsonTypeName((*j)[i]));
            return std::nullopt;
        }
        entries.push_back(DataReader((*j)[i], mFile, PathOf(entry), mState));
    }
    return entries;
}

bool DataReader::OnlyFields(std::initializer_list<const char*> known) {
    if (Failed() || !mObject->is_object()) return !Failed();
    // Keys come in sorted order, so of several unknown fields the alphabetically first is
    // reported.
    for (auto it = mObject->begin(); it != mObject->end(); ++it) {
        bool listed = false;
        for (const char* k : known) listed = listed || it.key() == k;
        if (!listed) return Fail(it.key(), "unknown field");
    }
    return true;
}

bool ParseDataRoot(std::string_view text, const std::string& file, nlohmann::json& root, std::string& error) {
    try {
        root = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Besides syntax errors the parser throws out_of_range for a number too large for
        // a double (1e400): the file is as unusable either way.
        error = file + ": not valid JSON (" + e.what() + ")";
        return false;
    }
    if (!root.is_object()) {
        error = file + ": expected a JSON object at the top level";
        return false;
    }
    return true;
}

bool ReadTextFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // An empty file still returns true with empty text; ParseDataRoot then rejects it as not valid
    // JSON.
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

} // namespace content
