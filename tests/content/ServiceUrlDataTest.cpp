/*
 * Runs the same three checks on the Analytics and RemoteConfig objects of game.json: the shipped
 * values, accepted addresses with the object then removed, and refused objects. Services()
 * supplies a row per object with its key, the GameData member it fills and its good and bad
 * inputs, and the tests loop over those rows. Another service is covered by adding a row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/GameData.h"
#include "tests/content/ShippedGameJson.h"

namespace content {
namespace {

using Json = nlohmann::json;

// The two addresses game.json may name for the game's services: where analytics go and
// where the balancing document comes from. Both are empty as shipped, optional as a whole
// object, and checked before the game starts.
struct Service {
    // Key of the object in game.json, used to edit it, erase it and label failures.
    const char* Object;
    // Pointer to a GameData member; result.Data.*s.Url reads the field that belongs to this row.
    std::string GameData::*Url;
    std::vector<std::string> Accepted;
    struct Refused {
        Json Value;
        // Expected start of the error; what follows it is not compared.
        const char* Problem;
    };
    std::vector<Refused> Refusals;
};

std::vector<Service> Services() {
    return {
        {"Analytics",
            &GameData::AnalyticsUrl,
            {"https://collect.example.com/skyport"},
            {
                {{{"Url", "ftp://collect.example.com/"}}, "game.json: Analytics.Url: must be empty or an http:// or https:// URL"},
                {{{"Url", "file:///tmp/events"}}, "game.json: Analytics.Url: must be empty or an http:// or https:// URL"},
                {{{"Url", 5}}, "game.json: Analytics.Url: expected"},
                {{{"Url", ""}, {"Uri", "http://x/"}}, "game.json: Analytics.Uri"},
                {Json::object(), "game.json: Analytics.Url"},
            }},
        {"RemoteConfig",
            &GameData::RemoteConfigUrl,
            {"https://config.example.com/skyport.json", "http://10.0.0.2:8080/c", "file:///srv/c.json"},
            {
                {{{"Url", "ftp://config.example.com/c.json"}}, "game.json: RemoteConfig.Url: must be empty or an http://"},
                {{{"Url", "config.example.com/c.json"}}, "game.json: RemoteConfig.Url: must be empty or an http://"},
                {{{"Url", true}}, "game.json: RemoteConfig.Url: expected"},
                {{{"Url", ""}, {"Address", "http://x/"}}, "game.json: RemoteConfig.Address"},
            }},
    };
}

TEST(ServiceUrlData, ShippedGameDataNamesNoAddress) {
    const GameDataResult result = LoadGameData(GameDataPath());
    ASSERT_TRUE(result.Ok) << result.Error;
    for (const Service& s : Services()) EXPECT_EQ(result.Data.*s.Url, "") << s.Object;
}

TEST(ServiceUrlData, AnAddressIsReadAsWrittenAndTheWholeObjectIsOptional) {
    for (const Service& s : Services()) {
        SCOPED_TRACE(s.Object);
        // Parsed anew per service, so erasing one object below leaves the other in place for its
        // own turn.
        Json json = ShippedGameJson();
        for (const std::string& url : s.Accepted) {
            json[s.Object]["Url"] = url;
            const GameDataResult result = ParseGameData(json.dump(), "game.json");
            ASSERT_TRUE(result.Ok) << result.Error;
            EXPECT_EQ(result.Data.*s.Url, url);
        }
        json.erase(s.Object);
        const GameDataResult result = ParseGameData(json.dump(), "game.json");
        ASSERT_TRUE(result.Ok) << result.Error;
        EXPECT_EQ(result.Data.*s.Url, "");
    }
}

TEST(ServiceUrlData, AnAddressThatCannotServeStopsStartUp) {
    for (const Service& s : Services()) {
        for (const Service::Refused& c : s.Refusals) {
            // A fresh document per refusal keeps the other service's object as shipped, so the
            // error can come only from the value put in here.
            Json json = ShippedGameJson();
            json[s.Object] = c.Value;
            const GameDataResult result = ParseGameData(json.dump(), "game.json");
            EXPECT_FALSE(result.Ok) << s.Object << " " << c.Value.dump();
            EXPECT_EQ(result.Error.rfind(c.Problem, 0), 0u) << result.Error;
        }
    }
}

} // namespace
} // namespace content
