/*
 * Checks that a JSON object of settings is parsed against a schema of expected types, looked up by
 * key, and written out as text that parses again. Parse gives a result that tests false when it
 * refuses, and leaves the reason in the string passed in. The tests share one Schema, and keys
 * outside it show what is asked of values that nobody declared.
 */
#include "engine/platform/RemoteConfigDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using engine::RemoteConfigDocument;
using engine::RemoteValueType;

const engine::RemoteConfigSchema Schema = {
    {"IsTweakerOn", RemoteValueType::Bool},
    {"GateHealthMultiplierList", RemoteValueType::String},
    {"IdlePassengerSlowMultiplier", RemoteValueType::Number},
};

TEST(RemoteConfigDocument, KeepsEveryScalarValueAndReadsBackItsOwnText) {
    std::string error;
    auto document = RemoteConfigDocument::Parse(
        R"({"IsTweakerOn": true, "GateHealthMultiplierList": "1,1.2", "IdlePassengerSlowMultiplier": 3,
            "AnotherKey": "x", "UnreadNumber": 1e300})",
        Schema, error);
    ASSERT_TRUE(document) << error;
    EXPECT_EQ(document->Size(), 5u); // keys the game does not read are kept
    EXPECT_EQ(std::get<bool>(*document->Find("IsTweakerOn")), true);
    EXPECT_EQ(std::get<std::string>(*document->Find("GateHealthMultiplierList")), "1,1.2");
    EXPECT_EQ(std::get<double>(*document->Find("IdlePassengerSlowMultiplier")), 3.0);
    EXPECT_EQ(document->Find("Missing"), nullptr);

    // The written text need not look like the input, but parsing it and writing it again must give
    // the same text.
    auto again = RemoteConfigDocument::Parse(document->ToJson(), Schema, error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->ToJson(), document->ToJson());
    // 1e300 fits a double but not a float, whose limit is about 3.4e38. An undeclared number may
    // be that large, while 1e39 in a declared Number is refused.
    EXPECT_EQ(std::get<double>(*again->Find("UnreadNumber")), 1e300);
}

TEST(RemoteConfigDocument, RefusesWhatIsNotAnObjectOfScalarsOfTheDeclaredTypes) {
    struct Case {
        const char* Text;
        const char* Reason; // a piece of the one-line reason
    };
    // Broken text and a top level that is not an object come first; after them the reason has to
    // name the offending key, even an undeclared one, or say that the number is out of range.
    const Case cases[] = {
        {"", "not JSON"},
        {"{\"IsTweakerOn\": tru}", "not JSON"},
        {"{\"IsTweakerOn\": true", "not JSON"},
        {"[true]", "not a JSON object"},
        {"\"IsTweakerOn\"", "not a JSON object"},
        {"{\"AnotherKey\": null}", "AnotherKey"},
        {"{\"AnotherKey\": [1, 2]}", "AnotherKey"},
        {"{\"AnotherKey\": {\"IsTweakerOn\": true}}", "AnotherKey"},
        {"{\"IsTweakerOn\": \"true\"}", "IsTweakerOn"},
        {"{\"IsTweakerOn\": 1}", "IsTweakerOn"},
        {"{\"GateHealthMultiplierList\": 1.5}", "GateHealthMultiplierList"},
        {"{\"IdlePassengerSlowMultiplier\": \"5\"}", "IdlePassengerSlowMultiplier"},
        {"{\"IdlePassengerSlowMultiplier\": false}", "IdlePassengerSlowMultiplier"},
        {"{\"IdlePassengerSlowMultiplier\": 1e39}", "out of range"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so that a reason left by an earlier one cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(RemoteConfigDocument::Parse(c.Text, Schema, error)) << c.Text;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Text << " -> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(RemoteConfigDocument, AnEmptyObjectHoldsNoValues) {
    std::string error;
    auto document = RemoteConfigDocument::Parse(" {} ", Schema, error);
    ASSERT_TRUE(document) << error;
    EXPECT_EQ(document->Size(), 0u);
}

} // namespace
