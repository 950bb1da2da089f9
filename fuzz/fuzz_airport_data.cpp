// airport.json read with the game's own parser. Any text gives a result without a fault:
// a rejected file names its fault in one line; accepted data keeps the promises its loader
// makes: the four areas in passenger order, each naming the next; unit IDs unique within
// an area; initial units and tiers naming the area's own units (the IDs as written);
// every boarding gate with its plane (four path points, one flight time of a second or
// more per reachable level) and no plane elsewhere; positive sizes, speeds and radii;
// two colours or more and no fewer pale ones; and every number finite, since positions,
// sizes and prices go straight into the navigation mesh, the scene and the prices.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/AirportData.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

namespace {

void Finite(float v) { fuzz::Check(std::isfinite(v), "every number of the airport is finite"); }
void Finite(const glm::vec3& v) {
    for (int i = 0; i < 3; ++i) Finite(v[i]);
}
void Finite(const glm::vec4& v) {
    for (int i = 0; i < 4; ++i) Finite(v[i]);
}
template <class T>
void Finite(const std::vector<T>& list) {
    for (const T& v : list) Finite(v);
}

void CheckBox(const content::BoxData& box) {
    Finite(box.Center);
    Finite(box.Size);
    fuzz::Check(box.Size.x > 0.0f && box.Size.y > 0.0f && box.Size.z > 0.0f, "every box has a positive size");
}

void CheckPrices(const std::vector<float>& prices) {
    Finite(prices);
    for (float p : prices) fuzz::Check(p >= 0.0f, "no negative prices");
}

void CheckArea(const content::AreaLayoutData& area, game::AreaType expected, const nlohmann::json& written) {
    fuzz::Check(area.AreaType == expected, "the areas come in passenger order");
    fuzz::Check(area.BasePassengerInteractionSpeed > 0.0f, "service takes time");
    Finite(area.BasePassengerInteractionSpeed);
    CheckBox(area.WaitingZone);
    fuzz::Check(area.WaitingLimit >= 1, "the waiting zone holds a passenger or more");
    fuzz::Check(!area.Units.empty(), "an area has a unit or more");
    std::set<int> ids;
    for (const content::UnitLayoutData& unit : area.Units) {
        fuzz::Check(ids.insert(unit.ID).second, "unit IDs are unique in their area");
        fuzz::Check(unit.ID >= 0 && unit.InitialLevel >= 0 && unit.PassengerCountOnTheLine >= 1,
            "a unit's ID, level and line are in range");
        Finite(unit.Position);
        Finite(unit.EnterOffset);
        Finite(unit.ExitOffset);
        CheckPrices(unit.UpgradePrices);
        fuzz::Check(unit.Plane.has_value() == (area.AreaType == game::AreaType::Ticket),
            "boarding gates, and only they, have a plane");
        if (!unit.Plane) continue;
        const content::PlaneData& plane = *unit.Plane;
        Finite(plane.Position);
        Finite(plane.Yaw);
        Finite(plane.BoardingPoint);
        Finite(plane.ButtonPosition);
        fuzz::Check(plane.Path.size() == 4, "a plane flies a path of four points");
        Finite(plane.Path);
        CheckPrices(plane.UpgradePrices);
        fuzz::Check(plane.CooldownList.size() >= plane.UpgradePrices.size() + 1, "a flight time per reachable level");
        for (int s : plane.CooldownList) fuzz::Check(s >= 1, "a flight takes a second or more");
    }
    for (int id : area.InitialUnits) fuzz::Check(ids.count(id) == 1, "initial units are units of the area");
    const nlohmann::json* tiers = written.contains("UnlockTiers") ? &written["UnlockTiers"] : nullptr;
    fuzz::Check(area.UnlockTiers.size() == (tiers ? tiers->size() : 0), "every tier is read");
    for (std::size_t t = 0; t < area.UnlockTiers.size(); ++t) {
        fuzz::Check(area.UnlockTiers[t].size() == (*tiers)[t].size(), "every ID of a tier is read");
        for (std::size_t k = 0; k < area.UnlockTiers[t].size(); ++k) {
            const int id = area.UnlockTiers[t][k];
            fuzz::Check(ids.count(id) == 1, "tiers name units of the area");
            // The ID the file names, not one it turns into on the way.
            const nlohmann::json& v = (*tiers)[t][k];
            fuzz::Check(v.is_number_integer() && !(v.is_number_unsigned() && v.get<std::uint64_t>() > 2147483647u) &&
                            v.get<std::int64_t>() == id,
                "a tier names the very unit ID the file writes");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const content::AirportDataResult result = content::ParseAirportData(text, "airport.json");
    if (!result.Ok) {
        fuzz::Check(!result.Error.empty(), "a rejected file names its fault");
        return 0;
    }
    const content::AirportData& airport = result.Data;
    CheckBox(airport.Floor);
    for (const content::BoxData& box : airport.Obstacles) CheckBox(box);
    Finite(airport.SpawnPoint);
    fuzz::Check(airport.InitialRemainingPassengers >= 0, "passengers to come are not negative");
    fuzz::Check(airport.AgentSpeed > 0.0f, "passengers walk");
    Finite(airport.AgentSpeed);
    fuzz::Check(airport.RadiusWithLuggage > 0.0f && airport.RadiusWithLuggage <= 1.0f, "radius with luggage in (0, 1]");
    fuzz::Check(airport.RadiusWithoutLuggage > 0.0f && airport.RadiusWithoutLuggage <= 1.0f,
        "radius without luggage in (0, 1]");
    CheckPrices(airport.IncomeList);
    fuzz::Check(airport.BrightColors.size() >= 2, "two colours or more");
    fuzz::Check(airport.PaleColors.size() >= airport.BrightColors.size(), "no fewer pale colours than bright ones");
    Finite(airport.BrightColors);
    Finite(airport.PaleColors);

    static constexpr game::AreaType route[] = {game::AreaType::Xray, game::AreaType::Counter,
        game::AreaType::Escalator, game::AreaType::Ticket};
    fuzz::Check(airport.Areas.size() == 4, "four areas");
    // The parser accepted this text, so it is a JSON object with its four areas.
    const nlohmann::json root = nlohmann::json::parse(text);
    for (std::size_t i = 0; i < 4; ++i) {
        CheckArea(airport.Areas[i], route[i], root["Areas"][i]);
        if (i + 1 < 4) fuzz::Check(airport.Areas[i].NextArea == route[i + 1], "each area names the next");
    }
    return 0;
}
