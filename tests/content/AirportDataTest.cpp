/*
 * Checks that the shipped airport file loads with the expected layout, and that the loader holds
 * to its limits. The shipped JSON is also the raw material for the other cases: a test reads a
 * fresh copy, edits it in memory, turns it back into text and hands that to ParseAirportData. One
 * test pushes many values to their upper limit and expects success, while the parameterised test
 * makes one kind of fault at a time and expects an error that names the field. Changing the
 * shipped file can therefore change what the edited cases expect.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/AirportData.h"

namespace content {
namespace {

// Reads the file as plain JSON, without the loader under test, and returns a new copy per call, so
// an edit reaches neither the file nor another test. If the file cannot be opened the text is
// empty and the parse throws, which fails the calling test.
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
        // The position in the list must equal the enum's value, so reordering either the file's
        // areas or the enum breaks this.
        EXPECT_EQ(a.Areas[i].AreaType, static_cast<game::AreaType>(i));
        EXPECT_EQ(a.Areas[i].Units.size(), units[i]);
        EXPECT_FALSE(a.Areas[i].UnlockTiers.empty());
        EXPECT_FALSE(a.Areas[i].InitialUnits.empty());
        // In passenger order along +z, around the idle camera's x.
        for (const UnitLayoutData& u : a.Areas[i].Units) EXPECT_NEAR(u.Position.x, -660.0f, 10.0f);
        if (i > 0) {
            // Waiting zones must lie strictly further along +z from one area to the next; the
            // first has no predecessor to compare with.
            EXPECT_GT(a.Areas[i].WaitingZone.Center.z, a.Areas[i - 1].WaitingZone.Center.z);
        }
    }
    for (const UnitLayoutData& gate : a.Areas[3].Units) {
        ASSERT_TRUE(gate.Plane);
        EXPECT_EQ(gate.Plane->Path.size(), 4u);
        // A plane needs a flight time for its starting level and one more for each upgrade, so n
        // prices call for at least n + 1 times.
        EXPECT_GE(gate.Plane->CooldownList.size(), gate.Plane->UpgradePrices.size() + 1);
    }
    EXPECT_GE(a.BrightColors.size(), 2u);
    // The loader refuses fewer pale than bright colours. The FewerPaleColours case below removes
    // just one pale colour and expects a failure, so it relies on the shipped lists being equally
    // long.
    EXPECT_GE(a.PaleColors.size(), a.BrightColors.size());
}

// Area `area` with `count` units, copies of its first one under new IDs.
void WithUnits(nlohmann::json& j, int area, int count) {
    nlohmann::json& units = j["Areas"][area]["Units"];
    // A copy and not a reference: the next statement replaces the array that holds this unit. Only
    // the ID differs between the new units, so they keep the first one's position and, for a gate,
    // its plane.
    const nlohmann::json first = units[0];
    units = nlohmann::json::array();
    for (int id = 0; id < count; ++id) {
        nlohmann::json unit = first;
        unit["ID"] = id;
        units.push_back(unit);
    }
}

// The limits leave a designer room: an airport at every one of them loads.
TEST(AirportDataTest, AnAirportAtItsLimitsLoads) {
    nlohmann::json j = ShippedAirport();
    // Has to come before the edits of single units below. It rebuilds the unit arrays, which would
    // drop those edits, and index 19 exists only once an area holds 20 units.
    for (int area = 0; area < 4; ++area) WithUnits(j, area, 20);
    j["Floor"]["Size"] = {200, 0.2, 200};
    j["Areas"][0]["WaitingLimit"] = 100;
    j["Areas"][1]["Units"][3]["PassengerCountOnTheLine"] = 50;
    j["Areas"][1]["Units"][2]["InitialLevel"] = 100;
    j["Areas"][0]["Units"][1]["UpgradePrices"] = std::vector<float>(100, 10.0f);
    j["Areas"][3]["Units"][19]["Plane"]["UpgradePrices"] = std::vector<float>(100, 10.0f);
    // 101 flight times go with the 100 prices set above, one more than the prices, each at the
    // longest time allowed.
    j["Areas"][3]["Units"][19]["Plane"]["CooldownList"] = std::vector<int>(101, 3600);
    j["AreaManager"]["IncomeList"] = std::vector<float>(1000, 1.0f);
    j["AreaManager"]["PaleColors"] = std::vector<std::string>(64, "#F2F2F2");
    j["Passengers"]["InitialRemaining"] = 1000000;
    const AirportDataResult result = ParseAirportData(j.dump(), "airport.json");
    EXPECT_TRUE(result.Ok) << result.Error;
    EXPECT_EQ(result.Data.Areas[3].Units.size(), 20u);
}

// One fault for the parameterised test: Name becomes part of the test's name, and Break edits a
// fresh copy of the shipped airport in place.
struct BrokenCase {
    const char* Name;
    std::function<void(nlohmann::json&)> Break;
    const char* Expected; // part of the one error line
};

class AirportDataBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(AirportDataBrokenTest, ABrokenFileStopsWithOneLineNamingTheField) {
    nlohmann::json j = ShippedAirport();
    // The shipped airport loads without an error, so whatever is reported after this edit comes
    // from the edit.
    GetParam().Break(j);
    AirportDataResult result = ParseAirportData(j.dump(), "airport.json");
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Error.find("airport.json: "), std::string::npos) << result.Error;
    // Only a part of the message is looked for, so a case may give just the field's path, or also
    // the wording and numbers where the limit itself matters.
    EXPECT_NE(result.Error.find(GetParam().Expected), std::string::npos) << result.Error;
    EXPECT_EQ(result.Error.find('\n'), std::string::npos);
}

// The function at the end turns Name into the test's name. GoogleTest wants such names unique and
// made of letters and digits, so a new case cannot have spaces or punctuation in its Name.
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
        BrokenCase{"ZoneWithoutRoom", [](auto& j) { j["Areas"][2]["WaitingLimit"] = 0; }, "Areas[2].WaitingLimit"},
        // How much an airport may hold.
        BrokenCase{"TooManyUnits", [](auto& j) { WithUnits(j, 1, 21); }, "Areas[1].Units: holds 21 entries; at most 20"},
        BrokenCase{"TooManyGates", [](auto& j) { WithUnits(j, 3, 500); }, "Areas[3].Units: holds 500 entries; at most 20"},
        BrokenCase{"TooManyObstacles",
            [](auto& j) {
                // The 200 copies come on top of the 11 shipped obstacles, which gives the 211 in
                // the expected message. Adding an obstacle to the shipped file changes that
                // number.
                for (int i = 0; i < 200; ++i) j["Obstacles"].push_back(j["Obstacles"][0]);
            },
            "Obstacles: holds 211 entries; at most 200"},
        BrokenCase{"FloorTooBig", [](auto& j) { j["Floor"]["Size"][0] = 201; }, "Floor.Size: every side must be at most 200"},
        BrokenCase{"ZoneTooBig", [](auto& j) { j["Areas"][0]["WaitingZone"]["Size"][2] = 1e6; },
            "Areas[0].WaitingZone.Size: every side must be at most 200"},
        BrokenCase{"ZoneTooFull", [](auto& j) { j["Areas"][0]["WaitingLimit"] = 101; }, "Areas[0].WaitingLimit: must be from 1 to 100"},
        BrokenCase{"LineTooLong", [](auto& j) { j["Areas"][1]["Units"][0]["PassengerCountOnTheLine"] = 51; },
            "Areas[1].Units[0].PassengerCountOnTheLine"},
        BrokenCase{"InitialLevelTooHigh", [](auto& j) { j["Areas"][1]["Units"][0]["InitialLevel"] = 2147483647; },
            "Areas[1].Units[0].InitialLevel"},
        BrokenCase{"TooManyUnitPrices",
            [](auto& j) { j["Areas"][0]["Units"][1]["UpgradePrices"] = std::vector<float>(101, 10.0f); },
            "Areas[0].Units[1].UpgradePrices: holds 101 entries; at most 100"},
        BrokenCase{"TooManyPlanePrices",
            [](auto& j) {
                // 101 prices are one over the limit. The 102 flight times set next keep that list
                // long enough for them, so a short flight list cannot be the fault reported
                // instead.
                j["Areas"][3]["Units"][0]["Plane"]["UpgradePrices"] = std::vector<float>(101, 10.0f);
                j["Areas"][3]["Units"][0]["Plane"]["CooldownList"] = std::vector<int>(102, 30);
            },
            "Areas[3].Units[0].Plane.UpgradePrices: holds 101 entries; at most 100"},
        BrokenCase{"EndlessFlight", [](auto& j) { j["Areas"][3]["Units"][2]["Plane"]["CooldownList"][1] = 3601; },
            "Areas[3].Units[2].Plane.CooldownList: flight times must be from 1 to 3600"},
        BrokenCase{"TooManyTiers",
            [](auto& j) {
                // 20 more tiers on top of the shipped three make the 23 in the expected message.
                for (int i = 0; i < 20; ++i) j["Areas"][1]["UnlockTiers"].push_back({1});
            },
            "Areas[1].UnlockTiers: holds 23 entries; at most 20"},
        BrokenCase{"TooManyIncomeLevels", [](auto& j) { j["AreaManager"]["IncomeList"] = std::vector<float>(1001, 1.0f); },
            "AreaManager.IncomeList: holds 1001 entries; at most 1000"},
        BrokenCase{"TooManyColours",
            [](auto& j) { j["AreaManager"]["BrightColors"] = std::vector<std::string>(65, "#2F80ED"); },
            "AreaManager.BrightColors: holds 65 entries; at most 64"},
        BrokenCase{"TooManyPassengersToCome", [](auto& j) { j["Passengers"]["InitialRemaining"] = 1000001; },
            "Passengers.InitialRemaining: must be from 0 to 1000000"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(AirportDataTest, TextThatIsNotJsonIsReported) {
    // The text breaks off inside the Areas array. The failure has to come back in the result,
    // under the file name given, and not as an exception.
    AirportDataResult result = ParseAirportData("{\"Areas\": [", "airport.json");
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Error.find("airport.json: not valid JSON"), std::string::npos);
}

} // namespace
} // namespace content
