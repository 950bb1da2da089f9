/*
 * Writes small records to text with JsonRecordWriter::ToText and parses the result back, so both
 * the exact characters and the values a reader gets are checked. One test takes values that JSON
 * can express, the other takes broken UTF-8 and floats that are infinite or not a number.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/save/JsonRecordReader.h"
#include "game/save/JsonRecordWriter.h"

namespace game {
namespace {

struct Sample {
    std::string Text;
    float Amount = 0.0f;
    // The order of these calls is the order of the keys in the text, which the expected strings
    // compare character by character.
    void WriteJson(JsonRecordWriter& w) const {
        w.Field("Text", Text);
        w.Field("Amount", Amount);
    }
};

TEST(JsonRecordWriter, WritesTextAndNumbersThatReadBackTheSame) {
    struct Case {
        std::string Text;
        float Amount;
        const char* Expected; // null: only check that it reads back
    };
    const Case cases[] = {
        {"Player", 0.0f, R"({"Text":"Player","Amount":0.0})"},
        {"", 0.1f, R"({"Text":"","Amount":0.1})"},
        {"say \"hi\"\n", 12.5f, R"({"Text":"say \"hi\"\n","Amount":12.5})"},
        {"back\\slash", 1e20f, R"({"Text":"back\\slash","Amount":1e+20})"},
        {"Zoë ✈", 500000.0f, nullptr},
        {"", -3.25f, R"({"Text":"","Amount":-3.25})"},
    };
    for (const auto& c : cases) {
        const std::string text = JsonRecordWriter::ToText(Sample{c.Text, c.Amount});
        if (c.Expected) {
            EXPECT_EQ(text, c.Expected);
        }
        const auto j = nlohmann::ordered_json::parse(text);
        EXPECT_EQ(j["Text"].get<std::string>(), c.Text);
        float back = 0.0f;
        ASSERT_TRUE(JsonRecordReader::ToFloat(j["Amount"], back)) << text;
        EXPECT_EQ(back, c.Amount) << text;
    }
}

TEST(JsonRecordWriter, NeverWritesWhatJsonCannotHold) {
    const float inf = std::numeric_limits<float>::infinity();
    // 0xC3 opens a two-byte UTF-8 sequence and the space after it cannot continue one, so this
    // text is not valid UTF-8.
    const std::string broken = "bad \xC3 byte";
    for (const Sample& s : {Sample{broken, inf}, Sample{"x", -inf}, Sample{"x", std::numeric_limits<float>::quiet_NaN()}}) {
        const std::string text = JsonRecordWriter::ToText(s);
        // With exceptions off, text that does not parse gives a discarded value, so the assertion
        // can print it.
        const auto j = nlohmann::ordered_json::parse(text, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << text;
        EXPECT_TRUE(j["Amount"].is_number()) << text;
    }
    const auto j = nlohmann::ordered_json::parse(JsonRecordWriter::ToText(Sample{"x", inf}));
    EXPECT_EQ(j["Amount"].get<float>(), std::numeric_limits<float>::max());
}

} // namespace
} // namespace game
