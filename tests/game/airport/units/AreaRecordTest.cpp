/*
 * Checks how the units' levels and states are saved as JSON text in the settings, read back and
 * recovered from. Stored text takes effect in Start, so a case that needs some puts it into the
 * settings first, then starts the airport and looks at the live units. Unlocking a partially
 * unlocked unit or calling Save writes the text again. The last case calls the parser alone,
 * without a scene, to see which problems it reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/airport/AreaData.h"
#include "tests/game/airport/units/AirportUnitsScene.h"

namespace game::testing {
namespace {

// Two areas of two units each, x-ray then counter.
struct TwoAreas {
    // Must stay the first member: members are initialised in declaration order, and the ones below
    // call into it. The order of the two areas also decides their place in the saved text.
    AirportUnitsScene Airport;
    XrayArea& Xray = Airport.AddArea<XrayArea>(AreaType::Xray, AreaType::Counter);
    CounterArea& Counter = Airport.AddArea<CounterArea>(AreaType::Counter, AreaType::Escalator);
    XrayUnit& X0 = Airport.AddUnit<XrayUnit>(Xray, 0, UnitState::Unlocked, 1);
    XrayUnit& X1 = Airport.AddUnit<XrayUnit>(Xray, 1, UnitState::PartiallyUnlocked, 0);
    CounterUnit& C0 = Airport.AddUnit<CounterUnit>(Counter, 0, UnitState::Unlocked, 1);
    CounterUnit& C1 = Airport.AddUnit<CounterUnit>(Counter, 1, UnitState::Locked, 0);
};

TEST(AreaRecord, FirstStartStoresNothingUntilASaveEvent) {
    TwoAreas scene;
    scene.Airport.Start();
    // Start alone writes no text, so the settings stay empty until something triggers a save.
    EXPECT_TRUE(scene.Airport.SavedAreaText().empty());
    scene.X1.Unlock();
    // The whole record is written, not just the unit that changed. X1 went from state 1, level 0
    // to state 2, level 1, while C1 is still stored with state 0 and level 0.
    EXPECT_EQ(scene.Airport.SavedAreaText(),
        R"({"UnitsDatas":[{"AreaType":0,"Data":[{"ID":0,"UnitState":2,"Level":1,"RelatedUnitLevel":0},)"
        R"({"ID":1,"UnitState":2,"Level":1,"RelatedUnitLevel":0}]},)"
        R"({"AreaType":1,"Data":[{"ID":0,"UnitState":2,"Level":1,"RelatedUnitLevel":0},)"
        R"({"ID":1,"UnitState":0,"Level":0,"RelatedUnitLevel":0}]}]})");
}

TEST(AreaRecord, SavedLoadedAndSavedAgainIsTheSameText) {
    std::string first;
    engine::MemorySettings carried;
    {
        TwoAreas scene;
        scene.Airport.Start();
        // Set before the unlock, because the unlock is what saves. A value other than 0 shows that
        // the field really travels through the text.
        scene.C1.UnitData->RelatedUnitLevel = 3;
        scene.X1.Unlock();
        first = scene.Airport.SavedAreaText();
        carried = scene.Airport.Settings;
    }
    TwoAreas next;
    // Has to happen before Start. The new scene is built with the same defaults as the first, so
    // X1 being unlocked afterwards can only come from the carried text.
    next.Airport.Settings = carried;
    next.Airport.Start();
    EXPECT_EQ(next.X1.GetUnitState(), UnitState::Unlocked);
    EXPECT_EQ(next.C1.UnitData->RelatedUnitLevel, 3);
    // Nothing was unlocked in this scene, so the save is asked for directly.
    next.Airport.Areas().Save();
    EXPECT_EQ(next.Airport.SavedAreaText(), first);
}

TEST(AreaRecord, TheSavedRecordSharesTheUnitsObjects) {
    TwoAreas scene;
    scene.Airport.Start();
    scene.Airport.Areas().Save();
    ASSERT_EQ(scene.Airport.Areas().AreaData.UnitsDatas.size(), 2u);
    // Compares pointers, not contents: a record holding copies of the units' data would fail here
    // even with equal values.
    EXPECT_EQ(scene.Airport.Areas().AreaData.UnitsDatas[1].Data[1], scene.C1.UnitData);
}

TEST(AreaRecord, MatchedByPositionNotByTypeAndShortRecordsKeepTheScene) {
    TwoAreas scene;
    // The second entry claims to be a boarding area: it still goes to the second area.
    scene.Airport.Settings.SetString("AreaData",
        R"({"UnitsDatas":[{"AreaType":0,"Data":[{"ID":0,"UnitState":2,"Level":4,"RelatedUnitLevel":0}]},)"
        R"({"AreaType":3,"Data":[{"ID":0,"UnitState":2,"Level":7,"RelatedUnitLevel":0},)"
        R"({"ID":1,"UnitState":1,"Level":0,"RelatedUnitLevel":0},{"ID":9,"UnitState":2,"Level":1,"RelatedUnitLevel":0}]},)"
        R"({"AreaType":2,"Data":[]}]})");
    scene.Airport.Start();
    EXPECT_EQ(scene.X0.UnitData->Level, 4);
    EXPECT_EQ(scene.X1.UnitData->Level, 0) << "no stored entry: the scene's record";
    EXPECT_EQ(scene.X1.GetUnitState(), UnitState::PartiallyUnlocked);
    EXPECT_EQ(scene.C0.UnitData->Level, 7);
    // The scene created C1 as Locked; the stored state 1 replaced that.
    EXPECT_EQ(scene.C1.GetUnitState(), UnitState::PartiallyUnlocked);
}

TEST(AreaRecord, TextThatIsNotJsonIsKeptAsideAndTheSceneRecordsAreUsed) {
    TwoAreas scene;
    // Cut off in the middle of a key, like a write that did not finish.
    const std::string broken = R"({"UnitsDatas":[{"AreaType":0,"Data":[{"ID":0,"Unit)";
    scene.Airport.Settings.SetString("AreaData", broken);
    // Created before Start, since the text is parsed and the error logged there.
    engine::LogCapture log;
    scene.Airport.Start();

    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Contains("AreaData.corrupt"));
    EXPECT_EQ(scene.Airport.Settings.GetString("AreaData.corrupt"), broken);
    EXPECT_EQ(scene.X0.UnitData->Level, 1);
    EXPECT_EQ(scene.X1.GetUnitState(), UnitState::PartiallyUnlocked);
    // The next save writes a good record; the broken text stays kept aside.
    scene.X1.Unlock();
    std::vector<std::string> problems;
    EXPECT_TRUE(AreaData::FromJsonText(scene.Airport.SavedAreaText(), problems).has_value());
    EXPECT_EQ(scene.Airport.Settings.GetString("AreaData.corrupt"), broken);
}

TEST(AreaRecord, UnusableFieldsAreNamedAndReadAsDefaults) {
    std::vector<std::string> problems;
    const auto record = AreaData::FromJsonText(
        R"({"UnitsDatas":[{"AreaType":0,"Data":[{"ID":1,"UnitState":7,"Level":"x","RelatedUnitLevel":2}, 5]}]})",
        problems);
    ASSERT_TRUE(record.has_value());
    // The bare 5 is not a unit, yet it keeps its slot, so the units after such an entry would not
    // shift to other positions.
    ASSERT_EQ(record->UnitsDatas[0].Data.size(), 2u);
    EXPECT_EQ(record->UnitsDatas[0].Data[0]->ID, 1);
    EXPECT_EQ(record->UnitsDatas[0].Data[0]->UnitState, UnitState::Locked);
    EXPECT_EQ(record->UnitsDatas[0].Data[0]->RelatedUnitLevel, 2);
    // Each problem is the path to the field or entry, in reading order. Usable neighbours such as
    // ID 1 and RelatedUnitLevel 2 are still read.
    EXPECT_EQ(problems, (std::vector<std::string>{"UnitsDatas[0].Data[0].UnitState", "UnitsDatas[0].Data[0].Level",
                            "UnitsDatas[0].Data[1]"}));
    // An array is valid JSON but not a record, so the result is empty instead of a record of
    // defaults.
    EXPECT_FALSE(AreaData::FromJsonText("[1, 2]", problems).has_value());
}

} // namespace
} // namespace game::testing
