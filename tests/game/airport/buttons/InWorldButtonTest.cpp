/*
 * Drives touch and mouse input through whole frames of the scene and checks what a press on a
 * button standing in the airport does to the coins, the plane's level, the unit states and the
 * press counters. A test starts the airport with input on, sets the coins, projects a button to a
 * screen point and presses there. That point is often taken before the button is hidden or moved,
 * so the same spot can be pressed under changed conditions. Two parameterised suites vary the
 * stroke of the finger and the state of the game around an otherwise identical press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonPressScene.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game::testing {
namespace {

class InWorldButtonTest : public ::testing::Test {
protected:
    ButtonPressScene Airport;

    std::string Price() const { return Airport.Button->ValueText->Text; }
    std::string Level() const { return Airport.Button->LevelText->Text; }
    // Compares by identity with the scene's Active and Inactive materials. The button is built
    // with a third material, "Unset", so a match with either shows that the button itself chose
    // its face.
    const engine::Material* Face() const {
        return Airport.Button->GetGameObject().GetComponent<engine::MeshRenderer>()->GetSharedMaterial().get();
    }
    float Coins() { return Airport.Player().GetTotalCoinCount(); }
};

// The coins run 99, then 99 + 51 = 150, 150 - 100 = 50, 50 + 1000 = 1050 and 1050 - 250 = 800.
// CoinCountUpdated takes the change, not the new total.
TEST_F(InWorldButtonTest, ATapBuysThePlanesNextLevelOnlyWithTheCoinsAndEndsAtMax) {
    Airport.StartWithInput();
    EXPECT_EQ(Price(), "$100");
    EXPECT_EQ(Level(), "Lv.1");
    EXPECT_EQ(Face(), Airport.Inactive.get()) << "out of reach, the button must not look pressable";

    // Without the coins the plane refuses: nothing taken, no level.
    Airport.Player().CoinCountUpdated(99.0f);
    Airport.Tap(Airport.ButtonOnScreen());
    // A refused purchase still counts as a press; PlaneUpgradesBought counts only the ones that
    // went through. That is why the two counters end at 3 and 2.
    EXPECT_EQ(Airport.Presses->ButtonPresses(), 1);
    EXPECT_EQ(Airport.Plane->Level, 0);
    EXPECT_FLOAT_EQ(Coins(), 99.0f);
    EXPECT_EQ(Price(), "$100");

    // Enough coins: the face lights up, and a tap buys the level, which shortens the flight.
    Airport.Player().CoinCountUpdated(51.0f);
    EXPECT_EQ(Face(), Airport.Active.get());
    // Three passengers board first, so the purchase has a load to keep on the label; with an empty
    // plane a lost count would not show.
    Airport.Board(3);
    Airport.Tap(Airport.ButtonOnScreen());
    EXPECT_EQ(Airport.Plane->Level, 1);
    EXPECT_EQ(Airport.Gate->UnitData->RelatedUnitLevel, 1);
    EXPECT_FLOAT_EQ(Coins(), 50.0f);
    EXPECT_EQ(Airport.Plane->FlightTime(), 20);
    EXPECT_EQ(Price(), "$250");
    EXPECT_EQ(Level(), "Lv.2");
    EXPECT_EQ(Airport.Label(Airport.Plane->PlaneCapacityText), "3/30") << "the load label after the purchase";
    // The 50 coins left are below the next price of 250, so the face goes dark again right after
    // the purchase.
    EXPECT_EQ(Face(), Airport.Inactive.get());
    EXPECT_EQ(Airport.Presses->PlaneUpgradesBought(), 1);

    // The last priced level: "MAX", switched off, and a tap on it presses nothing.
    Airport.Player().CoinCountUpdated(1000.0f);
    Airport.Tap(Airport.ButtonOnScreen());
    EXPECT_EQ(Airport.Plane->Level, 2);
    EXPECT_FLOAT_EQ(Coins(), 800.0f);
    EXPECT_EQ(Price(), "MAX");
    EXPECT_EQ(Level(), "Lv.3");
    EXPECT_FALSE(Airport.Button->IsPressable());
    EXPECT_EQ(Face(), Airport.Inactive.get());
    Airport.Tap(Airport.ButtonOnScreen());
    // Still 3: the refused tap and the two purchases. The fourth tap found a button that is not
    // pressable and was not counted.
    EXPECT_EQ(Airport.Presses->ButtonPresses(), 3);
    EXPECT_EQ(Airport.Presses->PlaneUpgradesBought(), 2);
    EXPECT_FLOAT_EQ(Coins(), 800.0f);
}

TEST_F(InWorldButtonTest, AMouseClickPressesLikeATap) {
    Airport.StartWithInput();
    // Exactly the price: having as many coins as the level costs is enough, and the purchase
    // leaves 0.
    Airport.Player().CoinCountUpdated(100.0f);
    Airport.Click(Airport.ButtonOnScreen());
    EXPECT_EQ(Airport.Plane->Level, 1);
    EXPECT_FLOAT_EQ(Coins(), 0.0f);
}

struct StrokeCase {
    const char* Name;
    std::vector<glm::vec2> Path; // offsets from the press, one a frame; the finger lifts at the last
    bool Presses;
};

// A fixture of its own, because a GoogleTest suite cannot mix the plain tests of InWorldButtonTest
// with parameterised ones.
class InWorldButtonStrokeTest : public ::testing::TestWithParam<StrokeCase> {
protected:
    ButtonPressScene Airport;
};

// The drag threshold is 10 reference pixels: 5 screen pixels on the 540 x 960 screen.
TEST_P(InWorldButtonStrokeTest, OnlyAStrokeThatStaysWithinTheDragThresholdPresses) {
    const StrokeCase& c = GetParam();
    Airport.StartWithInput();
    // The offsets in the cases are chosen around 5 pixels, so with another threshold their
    // expected results would mean nothing and the test stops here.
    ASSERT_FLOAT_EQ(Airport.Presses->DragThresholdPixels(), 5.0f);
    Airport.Player().CoinCountUpdated(100.0f);
    const glm::vec2 at = Airport.ButtonOnScreen();
    std::vector<glm::vec2> path;
    // Each offset counts from the press, not from the point before. In the jitter case the finger
    // is never more than about 3.6 pixels from the press, yet its step from (3, 0) to (-2, 3) is
    // about 5.8 pixels long, so a threshold applied to single steps would wrongly refuse it.
    for (const glm::vec2& offset : c.Path) path.push_back(at + offset);
    Airport.Press(at, path);
    EXPECT_EQ(Airport.Plane->Level, c.Presses ? 1 : 0);
    EXPECT_FLOAT_EQ(Airport.Player().GetTotalCoinCount(), c.Presses ? 0.0f : 100.0f);
    EXPECT_EQ(Airport.Presses->ButtonPresses(), c.Presses ? 1 : 0);
}

// GoogleTest builds the test names from Name, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Strokes, InWorldButtonStrokeTest,
    ::testing::Values(StrokeCase{"Still", {}, true},
        StrokeCase{"AJitterWithinTheThreshold", {{3.0f, 0.0f}, {-2.0f, 3.0f}, {1.0f, -1.0f}}, true},
        StrokeCase{"JustPastTheThreshold", {{0.0f, 6.0f}}, false},
        // Away and back onto the button: a drag across it, not a tap.
        StrokeCase{"ADragAwayAndBack", {{40.0f, 0.0f}, {80.0f, 0.0f}, {40.0f, 0.0f}, {0.0f, 0.0f}}, false},
        // From beside the button across it, released on it.
        StrokeCase{"ADragEndingOnIt", {{-60.0f, 0.0f}, {-30.0f, 0.0f}, {0.0f, 0.0f}}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InWorldButtonTest, TheButtonHidesWhileThePlaneIsAwayAndComesBackWithIt) {
    Airport.StartWithInput();
    Airport.Player().CoinCountUpdated(500.0f);
    // Taken while the button is shown; both taps below use this point, so only the plane's absence
    // or return differs between them.
    const glm::vec2 at = Airport.ButtonOnScreen();
    Airport.Board(Airport.Plane->Capacity); // full: the plane departs
    ASSERT_FALSE(Airport.Plane->isAvaliable);
    EXPECT_FALSE(Airport.Button->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Airport.Button->IsPressable());
    // Read after boarding, so whatever boarding does to the coins stays out of the comparisons
    // below.
    const float coins = Airport.Player().GetTotalCoinCount();
    Airport.Tap(at);
    EXPECT_EQ(Airport.Plane->Level, 0);
    EXPECT_FLOAT_EQ(Airport.Player().GetTotalCoinCount(), coins);
    EXPECT_EQ(Airport.Presses->ButtonPresses(), 0);

    Airport.Seconds(30.0f); // the flight at level 0
    ASSERT_TRUE(Airport.Plane->isAvaliable);
    EXPECT_TRUE(Airport.Button->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Airport.Button->IsPressable());
    Airport.Tap(at);
    EXPECT_EQ(Airport.Plane->Level, 1);
    EXPECT_FLOAT_EQ(Airport.Player().GetTotalCoinCount(), coins - 100.0f);
}

// The player has no coins throughout, so the unlock succeeding at a total of 0 shows that it asks
// for none.
TEST_F(InWorldButtonTest, AnUnlockButtonUnlocksItsUnitWithoutTakingCoinsAndASwitchedOffOneIsNotPressed) {
    Airport.StartWithInput();
    const glm::vec2 at = Airport.OnScreen(Airport.Unlock->GetTransform().Position());
    Airport.Unlock->DeactivateButton();
    Airport.Tap(at);
    EXPECT_EQ(Airport.SecondLane->GetUnitState(), UnitState::PartiallyUnlocked);

    Airport.Unlock->ActivateButton();
    Airport.Tap(at);
    EXPECT_EQ(Airport.SecondLane->GetUnitState(), UnitState::Unlocked);
    EXPECT_EQ(Airport.SecondLane->UnitData->Level, 1);
    EXPECT_FLOAT_EQ(Airport.Player().GetTotalCoinCount(), 0.0f);
    EXPECT_EQ(Airport.Presses->UnitsUnlocked(), 1);
    EXPECT_EQ(Airport.Plane->Level, 0) << "the tap pressed the button it was on, not the other one";
}

struct RefusedCase {
    const char* Name;
    // Changes the running game just before the tap. A plain function pointer is enough because the
    // lambdas capture nothing.
    void (*Arrange)(ButtonPressScene&);
};

class InWorldButtonRefusedTest : public ::testing::TestWithParam<RefusedCase> {
protected:
    ButtonPressScene Airport;
};

TEST_P(InWorldButtonRefusedTest, ATapPressesNothingOutsideIdlePlayOrBesideTheButton) {
    Airport.StartWithInput();
    Airport.Player().CoinCountUpdated(100.0f);
    // Taken before Arrange runs: the last case lifts the button by 3 m, well beyond its 1 m high
    // face, while the tap stays at the old spot.
    const glm::vec2 at = Airport.ButtonOnScreen();
    GetParam().Arrange(Airport);
    Airport.Tap(at);
    EXPECT_EQ(Airport.Plane->Level, 0);
    EXPECT_FLOAT_EQ(Airport.Player().GetTotalCoinCount(), 100.0f);
    EXPECT_EQ(Airport.Presses->ButtonPresses(), 0);
}

INSTANTIATE_TEST_SUITE_P(Refused, InWorldButtonRefusedTest,
    ::testing::Values(RefusedCase{"RunnerMode", [](ButtonPressScene& a) { a.Player().CurrentGameMode = GameMode::Runner; }},
        // The main menu hands every press over, also before play starts.
        RefusedCase{"BeforePlayStarts",
            [](ButtonPressScene& a) {
                // With input not accepted the surface would drop the press itself. EveryPress lets
                // it through to the input manager, so the refusal has to come from further on.
                a.Surface->EveryPress = true;
                a.Hub.InputManager->Interactable = false;
            }},
        RefusedCase{"BesideTheButton",
            [](ButtonPressScene& a) { a.Button->GetTransform().SetPosition(a.Button->GetTransform().Position() + glm::vec3(0.0f, 3.0f, 0.0f)); }}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace game::testing
