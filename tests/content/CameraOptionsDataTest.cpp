/*
 * Checks the camera framings read from the game data, first the shipped values and then the
 * loader's answer to damaged ones. Each damaged case takes a new copy of the shipped JSON, applies
 * one Break function and parses the result. The error must begin with the file and the path of the
 * damaged field.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/GameData.h"

namespace content {
namespace {

// Reads the file again at each call, so one case's damage can't reach the next. The ordered type
// keeps the keys in file order when the text is dumped.
nlohmann::ordered_json Shipped() {
    std::ifstream in(GameDataPath());
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::ordered_json::parse(text.str());
}

TEST(CameraOptionsData, ShippedFramingsMatchTheLook) {
    const GameDataResult result = LoadGameData(GameDataPath());
    ASSERT_TRUE(result.Ok) << result.Error;
    // Stops the test on a wrong count, because entries 0 and 3 are indexed below.
    ASSERT_EQ(result.Data.CameraOptions.size(), 4u);
    const game::CameraOption& runner = result.Data.CameraOptions[0];
    EXPECT_EQ(runner.CameraType, game::CameraTypes::Runner);
    EXPECT_EQ(runner.Offset, glm::vec3(0, 7.5f, -8));
    EXPECT_EQ(runner.Angle, glm::vec3(0, 0, 6));
    EXPECT_FLOAT_EQ(runner.FOV, 60.0f);
    EXPECT_TRUE(runner.isFollow && runner.isLookAt);
    EXPECT_EQ(runner.Ease, engine::Ease::InOutSine);
    EXPECT_EQ(result.Data.CameraOptions[3].Rotation, glm::vec3(45, 0, 0));
}

struct BadCameraCase {
    const char* Name;
    // The generic lambdas in the table fit here because their auto& becomes this JSON type.
    std::function<void(nlohmann::ordered_json&)> Break;
    std::string Field;
    std::string Problem;
};

class CameraOptionsValidation : public ::testing::TestWithParam<BadCameraCase> {};

TEST_P(CameraOptionsValidation, StopsWithOneLineNamingTheField) {
    nlohmann::ordered_json json = Shipped();
    GetParam().Break(json);
    const GameDataResult result = ParseGameData(json.dump(), "game.json");
    EXPECT_FALSE(result.Ok);
    // The colon after the path matters: an error about CameraOptions[0].Offset as a whole would
    // not pass for CameraOptions[0].Offset.z.
    EXPECT_EQ(result.Error.rfind("game.json: " + GetParam().Field + ": ", 0), 0u) << result.Error;
    EXPECT_NE(result.Error.find(GetParam().Problem), std::string::npos) << result.Error;
}

// A repeated camera type is blamed on the later entry: entry 2 is turned into a second Runner, and
// the error must name entry 2, not entry 0.
INSTANTIATE_TEST_SUITE_P(Faults, CameraOptionsValidation,
    ::testing::Values(
        BadCameraCase{"UnknownEase", [](auto& j) { j["CameraOptions"][0]["Ease"] = "Wobbly"; },
            "CameraOptions[0].Ease", "unknown ease"},
        BadCameraCase{"UnknownType", [](auto& j) { j["CameraOptions"][1]["CameraType"] = "Drone"; },
            "CameraOptions[1].CameraType", "unknown name"},
        BadCameraCase{"TwiceTheSameType", [](auto& j) { j["CameraOptions"][2]["CameraType"] = "Runner"; },
            "CameraOptions[2].CameraType", "listed twice"},
        BadCameraCase{"FlatLens", [](auto& j) { j["CameraOptions"][0]["FOV"] = 0; }, "CameraOptions[0].FOV",
            "between 0 and 180"},
        BadCameraCase{"NegativeTime", [](auto& j) { j["CameraOptions"][0]["Time"] = -1; },
            "CameraOptions[0].Time", "negative"},
        BadCameraCase{"VectorMissingAxis", [](auto& j) { j["CameraOptions"][0]["Offset"].erase("z"); },
            "CameraOptions[0].Offset.z", "missing"},
        BadCameraCase{"MisspeltField", [](auto& j) { j["CameraOptions"][0]["isLookat"] = true; },
            "CameraOptions[0].isLookat", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace content
