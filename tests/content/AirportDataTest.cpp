#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/AirportData.h"

namespace content {
namespace {

nlohmann::json ShippedAirport() {
    std::ifstream in(AirportDataPath());
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

TEST(AirportDataTest, TheShippedAirportHasItsFourAreasUnitsAndGates) {
    AirportDataResult result = LoadAirportData(AirportDataPath());
    ASSERT_TRUE(result.Ok) << result.Error;
    const AirportData& a = result.Data;
    ASSERT_EQ(a.Areas.size(), 4u);
    const std::size_t units[] = {3, 4, 2, 3}; // x-ray lanes, counters, escalators, gates
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(a.Areas[i].AreaType, static_cast<game::AreaType>(i));
        EXPECT_EQ(a.Areas[i].Units.size(), units[i]);
        EXPECT_FALSE(a.Areas[i].UnlockTiers.empty());
        EXPECT_FALSE(a.Areas[i].InitialUnits.empty());
        // In passenger order along +z, around the idle camera's x.
        for (const UnitLayoutData& u : a.Areas[i].Units) EXPECT_NEAR(u.Position.x, -660.0f, 10.0f);
        if (i > 0) {
            EXPECT_GT(a.Areas[i].WaitingZone.Center.z, a.Areas[i - 1].WaitingZone.Center.z);
        }
    }
    for (const UnitLayoutData& gate : a.Areas[3].Units) {
        ASSERT_TRUE(gate.Plane);
        EXPECT_EQ(gate.Plane->Path.size(), 4u);
        EXPECT_GE(gate.Plane->CooldownList.size(), gate.Plane->UpgradePrices.size() + 1);
    }
    EXPECT_GE(a.BrightColors.size(), 2u);
    EXPECT_GE(a.PaleColors.size(), a.BrightColors.size());
}

struct BrokenCase {
    const char* Name;
    std::function<void(nlohmann::json&)> Break;
    const char* Expected; // part of the one error line
};

class AirportDataBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(AirportDataBrokenTest, ABrokenFileStopsWithOneLineNamingTheField) {
    nlohmann::json j = ShippedAirport();
    GetParam().Break(j);
    AirportDataResult result = ParseAirportData(j.dump(), "airport.json");
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Error.find("airport.json: "), std::string::npos) << result.Error;
    EXPECT_NE(result.Error.find(GetParam().Expected), std::string::npos) << result.Error;
    EXPECT_EQ(result.Error.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Faults, AirportDataBrokenTest,
    ::testing::Values(
        BrokenCase{"AreasOutOfOrder", [](auto& j) { std::swap(j["Areas"][0], j["Areas"][1]); }, "Areas[0].AreaType"},
        BrokenCase{"ThreeAreas", [](auto& j) { j["Areas"].erase(3); }, "Areas: expected the four areas"},
        BrokenCase{"UnknownField", [](auto& j) { j["Areas"][1]["Speed"] = 1; }, "Areas[1].Speed"},
        BrokenCase{"DuplicateId", [](auto& j) { j["Areas"][0]["Units"][1]["ID"] = 0; }, "Areas[0].Units[1].ID"},
        BrokenCase{"TierWithUnknownUnit", [](auto& j) { j["Areas"][2]["UnlockTiers"][0][0] = 9; },
            "Areas[2].UnlockTiers[0]"},
        BrokenCase{"GateWithoutPlane", [](auto& j) { j["Areas"][3]["Units"][1].erase("Plane"); },
            "Areas[3].Units[1].Plane"},
        BrokenCase{"PlaneOnACounter", [](auto& j) { j["Areas"][1]["Units"][0]["Plane"] = j["Areas"][3]["Units"][0]["Plane"]; },
            "Areas[1].Units[0].Plane"},
        BrokenCase{"ShortFlightList", [](auto& j) { j["Areas"][3]["Units"][0]["Plane"]["CooldownList"] = {30}; },
            "Areas[3].Units[0].Plane.CooldownList"},
        BrokenCase{"ButtonPositionNotAPoint",
            [](auto& j) { j["Areas"][3]["Units"][1]["Plane"]["ButtonPosition"] = {1, 2}; },
            "Areas[3].Units[1].Plane.ButtonPosition"},
        BrokenCase{"ThreePathPoints", [](auto& j) { j["Areas"][3]["Units"][2]["Plane"]["Path"].erase(0); },
            "Areas[3].Units[2].Plane.Path"},
        BrokenCase{"ZeroServiceTime", [](auto& j) { j["Areas"][0]["BasePassengerInteractionSpeed"] = 0; },
            "Areas[0].BasePassengerInteractionSpeed"},
        BrokenCase{"FewerPaleColours", [](auto& j) { j["AreaManager"]["PaleColors"].erase(0); },
            "AreaManager.PaleColors"},
        BrokenCase{"BadColour", [](auto& j) { j["AreaManager"]["BrightColors"][1] = "blue-ish"; },
            "AreaManager.BrightColors[1]"},
        BrokenCase{"FlatFloor", [](auto& j) { j["Floor"]["Size"][2] = 0; }, "Floor.Size"},
        BrokenCase{"ZoneWithoutRoom", [](auto& j) { j["Areas"][2]["WaitingLimit"] = 0; }, "Areas[2].WaitingLimit"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(AirportDataTest, TextThatIsNotJsonIsReported) {
    AirportDataResult result = ParseAirportData("{\"Areas\": [", "airport.json");
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Error.find("airport.json: not valid JSON"), std::string::npos);
}

} // namespace
} // namespace content
