/*
 * Pins the stored form of the player record and how tolerant its reader is. PlayerData turns
 * itself into JSON text with ToJsonText or WriteJsonText, and FromJsonText builds a record from
 * such text, returning nothing when the text as a whole is no usable object. Smaller faults do not
 * stop the reading: an unusable field takes its default and its path goes into the caller's
 * problem list, while a level or balance out of range is moved to the nearest bound and logged as
 * a warning. A filled record serves the tests that look at the layout, the round trip and the
 * reuse of a buffer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/core/Saturating.h"
#include "game/save/PlayerData.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Gives the keys in the order of the text, because ordered_json keeps them as parsed. The plain
// nlohmann::json sorts keys by name, so with it the order checks below would prove nothing.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

// A record with every field away from its default, so a field lost in either direction
// shows up as a difference.
PlayerData FilledRecord() {
    PlayerData r;
    r.Name = "Ada \"the\" Pilot";
    r.LevelNumber = 37;
    r.CoinCount = 123456.75f;
    r.SelectedPlayerId = 3;
    r.SelectedLevelNumber = 11;
    // A new record already has an entry for each id from 0 to 19, so this changes entry 3 in place
    // and the list keeps its length.
    r.PlayerPurchaseData[3].PurchaseState = PlayerStates::Open;
    // The values go by position, in the same order as the stored keys checked further down: level
    // 4, max level -1, initial cost 100, then the update type, multiplier, increase and cost list.
    r.IncrementalData.push_back({"Ticket Power", IncrementalTypes::TicketPower, 4, -1, 100,
        IncrementalUpdateType::Multiplier, 1.15f, 0.0f, {}});
    r.IncrementalData.push_back({"Luggage Rate", IncrementalTypes::LuggageRate, 2, 10, 250,
        IncrementalUpdateType::CostList, 0.0f, 0.1f, {250, 400, 900}});
    // By position again: level 5, initial cost 300, UseMultiplier on, multiplier 1.3 and two
    // listed costs.
    r.IncrementalMergeData = {"Merge", 5, 300, true, 1.3f, {10, 20}};
    IdleIncrementalData idle;
    idle.Name = "Boarding";
    idle.Type = IdleIncrementalTypes::Boarding;
    idle.Level = 9;
    idle.MaxLevel = 40;
    idle.InitialCost = 50;
    idle.IncrementalUpdateType = IncrementalUpdateType::Increase;
    idle.Multiplier = 0.5f;
    idle.Increase = 25.5f;
    idle.CostList = {1, 2};
    idle.StarCount = 2;
    idle.CurrentStarStepLevel = 1;
    idle.MaxStarCount = 5;
    idle.StarLevelSteps = {3, 4, 5, 6, 7};
    r.IdleIncrementalData.push_back(idle);
    r.TutorialBooleans.isFirstXRayUnlocked = true;
    r.TutorialBooleans.isSecondSwipeMade = true;
    r.TutorialBooleans.isPlaneUpgraded = true;
    return r;
}

// These defaults matter beyond new players, since a field missing from stored text falls back to
// them. Changing one changes how older or partial records read.
TEST(PlayerData, NewPlayerRecord) {
    const PlayerData r;
    EXPECT_EQ(r.Name, "");
    EXPECT_EQ(r.LevelNumber, 1);
    EXPECT_EQ(r.CoinCount, 0.0f);
    EXPECT_EQ(r.SelectedPlayerId, 0);
    EXPECT_EQ(r.SelectedLevelNumber, 0);
    // Asserted rather than expected, because the loop below indexes the list up to 19 and would
    // run past the end of a shorter one.
    ASSERT_EQ(r.PlayerPurchaseData.size(), 20u);
    for (int id = 0; id < 20; ++id) {
        EXPECT_EQ(r.PlayerPurchaseData[id].Id, id);
        EXPECT_EQ(r.PlayerPurchaseData[id].PurchaseState, id == 0 ? PlayerStates::Selected : PlayerStates::Purchase);
    }
    EXPECT_TRUE(r.IncrementalData.empty());
    EXPECT_TRUE(r.IdleIncrementalData.empty());
    EXPECT_EQ(r.IncrementalMergeData, IncrementalMergeData{});
    EXPECT_EQ(r.IncrementalMergeData.Level, 0);
    EXPECT_FALSE(r.IncrementalMergeData.UseMultiplier);
    EXPECT_EQ(r.TutorialBooleans, TutorialBooleans{});
}

// Compares whole key lists, so a field that is added, dropped, renamed or moved fails here. The
// names are the ones FromJsonText looks up, and renaming one on both sides would still pass the
// round trip while records already stored would lose that value.
TEST(PlayerData, StoredTextHasEveryFieldInOrderAndNoNulls) {
    PlayerData r = FilledRecord();
    const Json j = Json::parse(r.ToJsonText());
    EXPECT_EQ(Keys(j), (std::vector<std::string>{"Name", "LevelNumber", "CoinCount", "SelectedPlayerId",
                           "SelectedLevelNumber", "PlayerPurchaseData", "IncrementalData", "IncrementalMergeData",
                           "IdleIncrementalData", "TutorialBooleans"}));
    EXPECT_EQ(Keys(j["PlayerPurchaseData"][0]), (std::vector<std::string>{"Id", "PurchaseState"}));
    EXPECT_EQ(Keys(j["IncrementalData"][0]),
        (std::vector<std::string>{"Name", "Type", "Level", "MaxLevel", "InitialCost", "IncrementalUpdateType",
            "Multiplier", "Increase", "CostList"}));
    EXPECT_EQ(Keys(j["IdleIncrementalData"][0]),
        (std::vector<std::string>{"Name", "Type", "Level", "MaxLevel", "InitialCost", "IncrementalUpdateType",
            "Multiplier", "Increase", "CostList", "StarCount", "CurrentStarStepLevel", "MaxStarCount",
            "StarLevelSteps"}));
    EXPECT_EQ(Keys(j["IncrementalMergeData"]), (std::vector<std::string>{"Name", "Level", "InitialCost",
                                                   "UseMultiplier", "Multiplier", "CostList"}));
    EXPECT_EQ(Keys(j["TutorialBooleans"]),
        (std::vector<std::string>{"isTutStarted", "isFirstXRayUnlocked", "isFirstSwipeMade", "isFirstCounterUnlocked",
            "isFirstEscalatorUnlocked", "isSecondSwipeMade", "isFirstTicketUnlocked", "isPlaneUpgraded"}));
    // Enumerations are their integer values.
    EXPECT_EQ(j["IncrementalData"][1]["Type"], 2);
    // Entry 1 is the luggage one with its own cost list. The literal numbers here pin the
    // enumerators, so reordering an enumeration fails this test instead of silently giving stored
    // records another meaning.
    EXPECT_EQ(j["IncrementalData"][1]["IncrementalUpdateType"], 2);
    EXPECT_EQ(j["PlayerPurchaseData"][3]["PurchaseState"], 1);
    EXPECT_EQ(j["IdleIncrementalData"][0]["Type"], 2);
    // Floats as the decimals they are.
    EXPECT_NE(r.ToJsonText().find("\"Multiplier\":1.15,"), std::string::npos) << r.ToJsonText();

    // Empty lists are arrays, never null.
    const Json fresh = Json::parse(PlayerData{}.ToJsonText());
    // The fresh record is the case that matters here, as its lists are empty and a writer could
    // easily leave them out or write null.
    EXPECT_TRUE(fresh["IncrementalData"].is_array());
    EXPECT_TRUE(fresh["IdleIncrementalData"].is_array());
    EXPECT_TRUE(fresh["IncrementalMergeData"]["CostList"].is_array());
    EXPECT_EQ(fresh["Name"], "");
    // Searching the dumped text covers each depth at once. It works because no key or value of a
    // fresh record contains these letters.
    EXPECT_EQ(fresh.dump().find("null"), std::string::npos);
}

// Checks the trip twice: the record must compare equal, and writing it again must give the same
// text. The second check also catches a change in number format or key order, which comparing
// records cannot see.
TEST(PlayerData, RoundTripKeepsValuesAndText) {
    const PlayerData r = FilledRecord();
    const std::string text = r.ToJsonText();
    std::vector<std::string> problems;
    auto back = PlayerData::FromJsonText(text, problems);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(*back, r);
    EXPECT_EQ(back->ToJsonText(), text);
}

// An absent field is no problem to report, unlike one that is present with an unusable value. That
// is what lets a record written with fewer fields load without complaint.
TEST(PlayerData, MissingFieldsKeepDefaultsAndUnknownOnesAreIgnored) {
    std::vector<std::string> problems;
    auto empty = PlayerData::FromJsonText("{}", problems);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, PlayerData{});

    // The unknown keys sit at two depths, Surprise in the record itself and Extra inside a list
    // entry, and neither may end up in the problem list.
    auto partial = PlayerData::FromJsonText(
        R"({"LevelNumber":7,"Surprise":{"x":1},"IncrementalData":[{"Name":"Rate","Type":2,"Extra":true}],
            "TutorialBooleans":{"isPlaneUpgraded":true}})",
        problems);
    ASSERT_TRUE(partial.has_value());
    EXPECT_TRUE(problems.empty());
    PlayerData expected;
    expected.LevelNumber = 7;
    // The single entry starts from its own defaults, and just the name and type given in the text
    // are set on it.
    expected.IncrementalData.push_back({});
    expected.IncrementalData[0].Name = "Rate";
    expected.IncrementalData[0].Type = IncrementalTypes::LuggageRate;
    expected.TutorialBooleans.isPlaneUpgraded = true;
    EXPECT_EQ(*partial, expected);
}

TEST(PlayerData, UnusableValuesTakeTheFieldDefaultAndAreNamed) {
    // Each text has one fault, and Problem is the full path to it, with list places in brackets,
    // such as IdleIncrementalData[0].StarLevelSteps[1]. 4294967296 is 2 to the power 32 and would
    // become 0 if cut to 32 bits, and -2147483649 is one below the lowest int, so both have to be
    // reported rather than wrapped.
    const struct {
        const char* Text;
        const char* Problem;
    } cases[] = {
        {R"({"LevelNumber":"7"})", "LevelNumber"},
        {R"({"LevelNumber":7.5})", "LevelNumber"},
        {R"({"LevelNumber":4294967296})", "LevelNumber"},
        {R"({"LevelNumber":-2147483649})", "LevelNumber"},
        {R"({"LevelNumber":null})", "LevelNumber"},
        {R"({"CoinCount":1e39})", "CoinCount"},      // beyond a float: not finite
        {R"({"CoinCount":"lots"})", "CoinCount"},
        {R"({"Name":12})", "Name"},
        {R"({"PlayerPurchaseData":{"Id":1}})", "PlayerPurchaseData"},
        {R"({"PlayerPurchaseData":null})", "PlayerPurchaseData"},
        {R"({"IncrementalMergeData":[1,2]})", "IncrementalMergeData"},
        {R"({"IncrementalMergeData":{"UseMultiplier":1}})", "IncrementalMergeData.UseMultiplier"},
        {R"({"TutorialBooleans":{"isTutStarted":"yes"}})", "TutorialBooleans.isTutStarted"},
        {R"({"IncrementalData":[{"Type":9}]})", "IncrementalData[0].Type"},
        {R"({"IncrementalData":[{"IncrementalUpdateType":-1}]})", "IncrementalData[0].IncrementalUpdateType"},
        {R"({"IdleIncrementalData":[{"StarLevelSteps":[1,true,3]}]})", "IdleIncrementalData[0].StarLevelSteps[1]"},
        {R"({"PlayerPurchaseData":[{"Id":0},"x"]})", "PlayerPurchaseData[1]"},
        {R"({"PlayerPurchaseData":[{"Id":0,"PurchaseState":3}]})", "PlayerPurchaseData[0].PurchaseState"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        auto r = PlayerData::FromJsonText(c.Text, problems);
        ASSERT_TRUE(r.has_value()) << c.Text;
        // The whole list is compared, so a second report for the same fault, or one for the
        // enclosing object, fails as well.
        EXPECT_EQ(problems, std::vector<std::string>{c.Problem}) << c.Text;
    }

    // The unusable field takes its default; its neighbours are read as usual.
    std::vector<std::string> problems;
    auto r = PlayerData::FromJsonText(
        R"({"LevelNumber":"x","CoinCount":1e39,"SelectedPlayerId":4,
            "IdleIncrementalData":[{"Level":3,"StarLevelSteps":[1,true,3]}],"PlayerPurchaseData":[{"Id":5},7]})",
        problems);
    ASSERT_TRUE(r.has_value());
    // The four are LevelNumber, CoinCount, the true inside StarLevelSteps and the 7 inside
    // PlayerPurchaseData. Faults in nested lists are collected along with the others instead of
    // ending the read at the first one.
    EXPECT_EQ(problems.size(), 4u);
    EXPECT_EQ(r->LevelNumber, 1);
    EXPECT_EQ(r->CoinCount, 0.0f);
    EXPECT_EQ(r->SelectedPlayerId, 4);
    ASSERT_EQ(r->IdleIncrementalData.size(), 1u);
    EXPECT_EQ(r->IdleIncrementalData[0].Level, 3);
    EXPECT_EQ(r->IdleIncrementalData[0].StarLevelSteps, (std::vector<int>{1, 0, 3})); // places kept
    // A list in the text replaces the twenty default entries, so two remain. The unusable 7 still
    // takes up its place, as a default entry, which keeps later entries at their index.
    ASSERT_EQ(r->PlayerPurchaseData.size(), 2u);
    EXPECT_EQ(r->PlayerPurchaseData[0].Id, 5);
    EXPECT_EQ(r->PlayerPurchaseData[1], PlayerPurchaseData{});
}

// A level number or balance the game cannot hold reads as the nearest bound; one warning
// tells what was changed, and it is no unusable field (the neighbours are untouched).
TEST(PlayerData, ValuesBeyondTheGameReadAsTheNearestBoundWithOneWarning) {
    // Bounds are inclusive: level 1000000 with 1e15 coins is kept and logs nothing, while level
    // 2147483647 comes down to 1000000. The last case changes both fields and expects them in one
    // message, joined by a comma.
    const struct {
        const char* Text;
        int Level;
        float Coins;
        const char* Warned; // "" when nothing is changed
    } cases[] = {
        {R"({"LevelNumber":0,"CoinCount":5})", 1, 5.0f, "LevelNumber 0 -> 1"},
        {R"({"LevelNumber":-5})", 1, 0.0f, "LevelNumber -5 -> 1"},
        {R"({"LevelNumber":2147483647})", 1000000, 0.0f, "LevelNumber 2147483647 -> 1000000"},
        {R"({"LevelNumber":1000000,"CoinCount":1e15})", 1000000, Saturating::MaxMoney, ""},
        {R"({"CoinCount":-5})", 1, 0.0f, "CoinCount -5 -> 0"},
        {R"({"LevelNumber":7,"CoinCount":3e38})", 7, Saturating::MaxMoney, "CoinCount 3e+38 -> 1e+15"},
        {R"({"LevelNumber":0,"CoinCount":-1})", 1, 0.0f, "LevelNumber 0 -> 1, CoinCount -1 -> 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        std::vector<std::string> problems;
        // Made anew for each case and before the parse, so the counts below cover this text alone.
        engine::LogCapture log;
        auto r = PlayerData::FromJsonText(c.Text, problems);
        ASSERT_TRUE(r.has_value());
        EXPECT_TRUE(problems.empty());
        EXPECT_EQ(r->LevelNumber, c.Level);
        EXPECT_EQ(r->CoinCount, c.Coins);
        if (std::string(c.Warned).empty()) {
            EXPECT_TRUE(log.Lines().empty());
            continue;
        }
        // Together these two checks say that the one line logged is a warning, so a further line
        // at another level fails too.
        ASSERT_EQ(log.Lines().size(), 1u);
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find(c.Warned), std::string::npos) << log.Warnings()[0];
    }
}

// What counts is the value, not the notation: 12.0 has no fraction and reads as 12, whereas 7.5 is
// reported as unusable in the cases above.
TEST(PlayerData, WholeNumbersWrittenAsFloatsStillReadAsInts) {
    std::vector<std::string> problems;
    auto r = PlayerData::FromJsonText(R"({"LevelNumber":12.0,"CoinCount":5})", problems);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(r->LevelNumber, 12);
    EXPECT_EQ(r->CoinCount, 5.0f);
}

// The last text is an object, but 1e400 exceeds even a double and the parser rejects it, so the
// whole record is refused. 1e39 fits a double and costs just its own field.
TEST(PlayerData, TextThatIsNoObjectIsRefused) {
    for (const char* text : {"", "{", "not json", "[]", "42", "null", "\"PlayerData\"", R"({"CoinCount":1e400})"}) {
        std::vector<std::string> problems;
        EXPECT_FALSE(PlayerData::FromJsonText(text, problems).has_value()) << text;
    }
}

// The byte 0xff occurs nowhere in valid UTF-8, and nlohmann's dump throws on such text by default.
// One bad name must not keep the rest of the record from being saved.
TEST(PlayerData, BrokenNameStillSaves) {
    PlayerData r;
    r.Name = "Pilot\xff";
    std::vector<std::string> problems;
    auto back = PlayerData::FromJsonText(r.ToJsonText(), problems);
    ASSERT_TRUE(back.has_value());
    // Finding the prefix at position 0 means the name starts with it. How the bad byte itself
    // comes out is left open.
    EXPECT_EQ(back->Name.rfind("Pilot", 0), 0u);
}

TEST(PlayerData, TextWrittenIntoAKeptBufferIsTheStoredText) {
    // The save path writes into one buffer kept between saves: whatever it held before
    // (a longer record, a shorter one, other text), it must end up as exactly the text.
    PlayerData longName = FilledRecord();
    // The long record comes first and a default one follows, so a tail left in the buffer would
    // show up in the second comparison.
    longName.Name = std::string(300, 'n');
    PlayerData broken;
    broken.Name = "Pilot\xff";
    PlayerData rich;
    rich.CoinCount = 1e15f;
    const std::vector<PlayerData> records{longName, PlayerData{}, FilledRecord(), broken, rich, PlayerData{}};
    std::string buffer = "left over from something else";
    for (std::size_t i = 0; i < records.size(); ++i) {
        // WriteJsonText has to replace what the buffer holds, not append to it, and ToJsonText
        // gives the reference for the same record.
        records[i].WriteJsonText(buffer);
        EXPECT_EQ(buffer, records[i].ToJsonText()) << "record " << i;
    }
}

} // namespace
} // namespace game
