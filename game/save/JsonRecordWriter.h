#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/Enums.h"

namespace game {

// Writes a record in memory as compact JSON text, straight into a string: the mirror of
// JsonRecordReader, with the same Field / Record / List calls, so that a record lists its
// fields once for both. Fields come out in the order they are written; enumerations as
// their integer values; floats as the shortest decimal that reads back as the same float
// (0.1f is written 0.1), never NaN or infinite; text with broken UTF-8 gets replacement
// characters. The player saves on every coin change, so this stays cheap: no JSON tree.
//
// A record type R takes part with `void WriteJson(JsonRecordWriter& writer) const`.
class JsonRecordWriter {
public:
    explicit JsonRecordWriter(std::string& out) : mOut(out) {}

    void Field(const char* name, int value);
    void Field(const char* name, float value);
    void Field(const char* name, bool value);
    void Field(const char* name, const std::string& value);
    void Field(const char* name, const std::vector<int>& value);

    template <NamedEnum E>
    void Field(const char* name, E value) {
        Field(name, static_cast<int>(value));
    }

    template <class R>
    void Record(const char* name, const R& value) {
        Key(name);
        WriteObject(value);
    }

    template <class R>
    void List(const char* name, const std::vector<R>& values) {
        Key(name);
        mOut += '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0) mOut += ',';
            WriteObject(values[i]);
        }
        mOut += ']';
    }

    // The whole record as text, and as a JSON tree (for tools and tests).
    template <class R>
    static std::string ToText(const R& record) {
        std::string out;
        WriteText(record, out);
        return out;
    }
    // The whole record as text in `out`, replacing what it held: a buffer kept between
    // writes takes a record without allocating once it has grown to the record's size.
    template <class R>
    static void WriteText(const R& record, std::string& out) {
        out.clear();
        JsonRecordWriter writer(out);
        writer.WriteObject(record);
    }
    template <class R>
    static nlohmann::ordered_json ToJson(const R& record) {
        return nlohmann::ordered_json::parse(ToText(record));
    }

private:
    template <class R>
    void WriteObject(const R& record) {
        mOut += '{';
        const bool outerFirst = mFirst;
        mFirst = true;
        record.WriteJson(*this);
        mFirst = outerFirst;
        mOut += '}';
    }
    void Key(const char* name);

    std::string& mOut;
    bool mFirst = true; // no field written yet in the object being written
};

} // namespace game
