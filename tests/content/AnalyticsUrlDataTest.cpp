/*
 * Checks how the game data loader treats the address in Analytics.Url. The shipped file goes
 * through LoadGameData; the other tests parse that same file, change just its Analytics object and
 * hand the text to ParseGameData. The rest of the document therefore stays as shipped, and an
 * error has to come from the change.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/GameData.h"

namespace content {
namespace {

using Json = nlohmann::json;

Json ShippedGameJson() {
    std::ifstream in(GameDataPath());
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

TEST(AnalyticsUrlData, ShippedGameDataNamesNoEndpoint) {
    const GameDataResult result = LoadGameData(GameDataPath());
    ASSERT_TRUE(result.Ok) << result.Error;
    EXPECT_EQ(result.Data.AnalyticsUrl, "");
}

TEST(AnalyticsUrlData, AnEndpointIsReadAndTheWholeObjectIsOptional) {
    Json json = ShippedGameJson();
    json["Analytics"]["Url"] = "https://collect.example.com/skyport";
    GameDataResult result = ParseGameData(json.dump(), "game.json");
    ASSERT_TRUE(result.Ok) << result.Error;
    EXPECT_EQ(result.Data.AnalyticsUrl, "https://collect.example.com/skyport");

    // The object may be left out as a whole, but once present it must hold Url: the empty object
    // in the next test is refused.
    json.erase("Analytics");
    result = ParseGameData(json.dump(), "game.json");
    ASSERT_TRUE(result.Ok) << result.Error;
    EXPECT_EQ(result.Data.AnalyticsUrl, "");
}

TEST(AnalyticsUrlData, AnythingButAnHttpEndpointStopsStartUp) {
    struct Case {
        Json Analytics;
        const char* Problem;
    };
    const Case cases[] = {
        {{{"Url", "ftp://collect.example.com/"}}, "game.json: Analytics.Url: must be empty or an http:// or https:// URL"},
        {{{"Url", "file:///tmp/events"}}, "game.json: Analytics.Url: must be empty or an http:// or https:// URL"},
        {{{"Url", 5}}, "game.json: Analytics.Url: expected"},
        {{{"Url", ""}, {"Uri", "http://x/"}}, "game.json: Analytics.Uri"},
        {Json::object(), "game.json: Analytics.Url"},
    };
    for (const Case& c : cases) {
        Json json = ShippedGameJson();
        json["Analytics"] = c.Analytics;
        const GameDataResult result = ParseGameData(json.dump(), "game.json");
        EXPECT_FALSE(result.Ok) << c.Analytics.dump();
        // Searching backwards from position 0 can match only at the start, so 0 means the error
        // begins with Problem.
        EXPECT_EQ(result.Error.rfind(c.Problem, 0), 0u) << result.Error;
    }
}

} // namespace
} // namespace content
