/*
 * Checks how ParseGameData reads the optional RemoteConfig object, by editing the shipped
 * game.json in memory and parsing it again. One test goes through accepted addresses and then
 * removes the object; the other puts faulty objects in its place and compares the start of each
 * error. Starting from the shipped document keeps the rest of the input valid, so RemoteConfig
 * decides the outcome.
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

// The shipped game fetches nothing; a designer's document address is read as written, and a
// game.json without the object fetches nothing either.
TEST(RemoteConfigUrlData, TheDocumentAddressIsOptionalAndEmptyWhenShipped) {
    GameDataResult result = LoadGameData(GameDataPath());
    ASSERT_TRUE(result.Ok) << result.Error;
    EXPECT_EQ(result.Data.RemoteConfigUrl, "");

    Json json = ShippedGameJson();
    for (const char* url : {"https://config.example.com/skyport.json", "http://10.0.0.2:8080/c", "file:///srv/c.json"}) {
        // Overwrites only Url, so the same document serves the three addresses in turn.
        json["RemoteConfig"]["Url"] = url;
        result = ParseGameData(json.dump(), "game.json");
        ASSERT_TRUE(result.Ok) << result.Error;
        EXPECT_EQ(result.Data.RemoteConfigUrl, url);
    }
    json.erase("RemoteConfig");
    result = ParseGameData(json.dump(), "game.json");
    ASSERT_TRUE(result.Ok) << result.Error;
    EXPECT_EQ(result.Data.RemoteConfigUrl, "");
}

TEST(RemoteConfigUrlData, AnAddressThatCannotBeFetchedStopsStartUp) {
    struct Case {
        Json RemoteConfig;
        const char* Problem;
    };
    // nlohmann reads a braced list of key and value pairs as an object, so {{"Url", true}} becomes
    // {"Url": true}.
    const Case cases[] = {
        {{{"Url", "ftp://config.example.com/c.json"}}, "game.json: RemoteConfig.Url: must be empty or an http://"},
        {{{"Url", "config.example.com/c.json"}}, "game.json: RemoteConfig.Url: must be empty or an http://"},
        {{{"Url", true}}, "game.json: RemoteConfig.Url: expected"},
        {{{"Url", ""}, {"Address", "http://x/"}}, "game.json: RemoteConfig.Address"},
    };
    for (const Case& c : cases) {
        Json json = ShippedGameJson();
        // Replaces the object whole, so no member of the shipped one survives beside the faulty
        // ones.
        json["RemoteConfig"] = c.RemoteConfig;
        const GameDataResult result = ParseGameData(json.dump(), "game.json");
        EXPECT_FALSE(result.Ok) << c.RemoteConfig.dump();
        EXPECT_EQ(result.Error.rfind(c.Problem, 0), 0u) << result.Error;
    }
}

} // namespace
} // namespace content
