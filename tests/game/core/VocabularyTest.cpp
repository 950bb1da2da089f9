/*
 * Guards the link between enumerators and the names and integers that stand for them in stored
 * data. A template runs the same round trip over each listed enum, which proves names and values
 * agree with each other. A second test ties chosen names to chosen members, since a table shifted
 * as a whole would still pass the round trip. The last covers integers, where out-of-range input
 * must give nullopt.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/core/Enums.h"

namespace game {
namespace {

// The names data files use must map both ways, and only real members may be named.
template <class E>
void ExpectNamesRoundTrip() {
    // Walks the values from 0 to the count, so the enums must be numbered without gaps. A failed
    // ASSERT leaves only this helper, and the calling test still goes on to the next enum.
    for (std::size_t i = 0; i < EnumCount<E>(); ++i) {
        const E value = static_cast<E>(i);
        const std::string_view name = ToString(value);
        ASSERT_FALSE(name.empty()) << "value " << i;
        E parsed{};
        ASSERT_TRUE(FromString(name, parsed)) << name;
        EXPECT_EQ(parsed, value) << name;
    }
    // A failed parse must leave the caller's variable alone, so one variable goes through all
    // three bad names and is compared at the end. MAX marks the end of an enum and is refused like
    // an unknown name.
    E untouched = static_cast<E>(0);
    EXPECT_FALSE(FromString("NoSuchMember", untouched));
    EXPECT_FALSE(FromString("MAX", untouched));
    EXPECT_FALSE(FromString("", untouched));
    EXPECT_EQ(untouched, static_cast<E>(0));
    // The values just past either end of the range must give an empty name and not read outside
    // the table.
    EXPECT_TRUE(ToString(static_cast<E>(EnumCount<E>())).empty());
    EXPECT_TRUE(ToString(static_cast<E>(-1)).empty());
}

TEST(Vocabulary, EnumNamesRoundTrip) {
    // The list is kept by hand: a new enum is covered only once it has a line here.
    ExpectNamesRoundTrip<GameMode>();
    ExpectNamesRoundTrip<GameMechanics>();
    ExpectNamesRoundTrip<Panels>();
    ExpectNamesRoundTrip<ObjectTypes>();
    ExpectNamesRoundTrip<IncrementalTypes>();
    ExpectNamesRoundTrip<IdleIncrementalTypes>();
    ExpectNamesRoundTrip<IncrementalUpdateType>();
    ExpectNamesRoundTrip<PlayerStates>();
    ExpectNamesRoundTrip<AreaType>();
    ExpectNamesRoundTrip<UnitState>();
    ExpectNamesRoundTrip<PassengerState>();
    ExpectNamesRoundTrip<Gender>();
    ExpectNamesRoundTrip<PlaneType>();
    ExpectNamesRoundTrip<CameraTypes>();
    ExpectNamesRoundTrip<CharacterStates>();
    ExpectNamesRoundTrip<GateType>();
    ExpectNamesRoundTrip<LuggageColors>();
    ExpectNamesRoundTrip<GuideTypes>();
    ExpectNamesRoundTrip<MessageAnimation>();
    ExpectNamesRoundTrip<TapOnTimeTypes>();
    ExpectNamesRoundTrip<TapOnTime2DAlignments>();
    ExpectNamesRoundTrip<ClickSounds>();
    ExpectNamesRoundTrip<GameStateSounds>();
    ExpectNamesRoundTrip<PlayerInteractionSounds>();
    ExpectNamesRoundTrip<ConfettiTypes>();
    ExpectNamesRoundTrip<ConfettiColors>();
}

// Names table and enumerator values are written separately; a shifted entry would make a
// data file's name select the wrong member.
TEST(Vocabulary, NamesMatchMembers) {
    EXPECT_EQ(EnumFromString<ObjectTypes>("WhirlwindParticle"), ObjectTypes::WhirlwindParticle);
    EXPECT_EQ(EnumFromString<ObjectTypes>("RunnerLuggage"), ObjectTypes::RunnerLuggage);
    EXPECT_EQ(EnumFromString<Panels>("IdlePassengerInfo"), Panels::IdlePassengerInfo);
    EXPECT_EQ(EnumFromString<Panels>("MessageBroadccast"), Panels::MessageBroadccast);
    EXPECT_EQ(EnumFromString<CameraTypes>("LevelEnd"), CameraTypes::LevelEnd);
    EXPECT_EQ(EnumFromString<AreaType>("Ticket"), AreaType::Ticket);
    EXPECT_EQ(EnumFromString<PlaneType>("Plane3"), PlaneType::Plane3);
    EXPECT_EQ(EnumFromString<GateType>("Range"), GateType::Range);
    EXPECT_EQ(EnumFromString<GameMechanics>("TapOnTime"), GameMechanics::TapOnTime);
    EXPECT_EQ(EnumFromString<IncrementalUpdateType>("CostList"), IncrementalUpdateType::CostList);
    EXPECT_EQ(EnumFromString<IdleIncrementalTypes>("Boarding"), IdleIncrementalTypes::Boarding);
    EXPECT_EQ(EnumFromString<ConfettiColors>("Romantic"), ConfettiColors::Romantic);
    EXPECT_EQ(EnumFromString<GameMode>("runner"), std::nullopt); // names are exact
    // MAX follows the last real member, so it must equal the number of names.
    EXPECT_EQ(static_cast<int>(Panels::MAX), static_cast<int>(EnumCount<Panels>()));
    EXPECT_EQ(static_cast<int>(LuggageColors::MAX), static_cast<int>(EnumCount<LuggageColors>()));
}

TEST(Vocabulary, IntegersFromSavesMapOnlyToMembers) {
    EXPECT_EQ(EnumFromInt<PlayerStates>(2), PlayerStates::Purchase);
    EXPECT_EQ(EnumFromInt<PlayerStates>(3), std::nullopt); // MAX
    EXPECT_EQ(EnumFromInt<UnitState>(-1), std::nullopt);
    // The low 32 bits of this number are all zero. Narrowing it to a 32-bit int before the range
    // check would turn it into 0 and wrongly accept it as the first member.
    EXPECT_EQ(EnumFromInt<GameMode>(INT64_C(1) << 40), std::nullopt);
}

} // namespace
} // namespace game
