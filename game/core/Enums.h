#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace game {

// The game's enumerations. Their integer values are written into the player and airport
// records, so a member's value never changes; new members go at the end. A member called
// MAX counts the members before it and is never the value of anything.

enum class GameMode : std::int32_t { Idle = 0, Runner = 1 };
enum class GameMechanics : std::int32_t { Swipe = 0, Tap = 1, TapOnTime = 2, Other = 3 };
enum class Panels : std::int32_t {
    Loading = 0,
    MainMenu = 1,
    Hud = 2,
    Settings = 3,
    Finish = 4,
    MessageBroadccast = 5,
    Tutorial = 6,
    Incremental = 7,
    NewItem = 8,
    Ranking = 9,
    IdleIncremental = 10,
    IdlePassengerInfo = 11,
    MAX = 12
};
enum class ObjectTypes : std::int32_t {
    Passenger = 0,
    RewardSign = 1,
    Luggage = 2,
    Ticket = 3,
    RunnerLuggage = 4,
    PassengerRewardSign = 5,
    WhirlwindParticle = 6
};
enum class IncrementalTypes : std::int32_t { TicketPower = 0, LuggagePower = 1, LuggageRate = 2 };
enum class IdleIncrementalTypes : std::int32_t { Xray = 0, Ticketing = 1, Boarding = 2 };
enum class IncrementalUpdateType : std::int32_t { Multiplier = 0, Increase = 1, CostList = 2 };
enum class PlayerStates : std::int32_t { Selected = 0, Open = 1, Purchase = 2, MAX = 3 };
enum class AreaType : std::int32_t { Xray = 0, Counter = 1, Escalator = 2, Ticket = 3 };
enum class UnitState : std::int32_t { Locked = 0, PartiallyUnlocked = 1, Unlocked = 2 };
enum class PassengerState : std::int32_t { Idle = 0, Walk = 1, MAX = 2 };
enum class Gender : std::int32_t { Male = 0, Female = 1, MAX = 2 };
enum class PlaneType : std::int32_t { Plane1 = 0, Plane2 = 1, Plane3 = 2, MAX = 3 };
enum class CameraTypes : std::int32_t { Runner = 0, MiniGame = 1, LevelEnd = 2, Idle = 3 };
enum class CharacterStates : std::int32_t { Idle = 0, Run = 1, Die = 2, Win = 3, Fail = 4, General = 5 };
enum class GateType : std::int32_t { Rate = 0, Range = 1 };
enum class LuggageColors : std::int32_t { Red = 0, Green = 1, Blue = 2, Orange = 3, Yellow = 4, MAX = 5 };
enum class GuideTypes : std::int32_t { Swipe = 0, Infinity = 1, None = 2, Joystick = 3, Click = 4 };
enum class MessageAnimation : std::int32_t { Pop = 0, Shrink = 1, MAX = 2 };
enum class TapOnTimeTypes : std::int32_t { Type3D = 0, Type2D = 1 };
enum class TapOnTime2DAlignments : std::int32_t { Vertical = 0, Horizontal = 1 };
enum class ClickSounds : std::int32_t { Click = 0, Purchase = 1, Upgrade = 2, MAX = 3 };
enum class GameStateSounds : std::int32_t { Countdown = 0, ReadyGo = 1, LevelSuccess = 2, LevelFinish = 3, MAX = 4 };
enum class PlayerInteractionSounds : std::int32_t { Fail = 0, OnFire = 1, LevelWin = 2, MAX = 3 };
enum class ConfettiTypes : std::int32_t { Directional = 0, Explosion = 1, Fountain = 2 };
enum class ConfettiColors : std::int32_t { Green = 0, Halloween = 1, Magic = 2, Purple = 3, Rainbow = 4, Romantic = 5 };

// Member names by value. Every enumeration runs 0, 1, 2, ... without gaps, so entry i
// names value i. MAX is not listed: it is a count, not a member anything can be.
template <class E>
struct EnumNames;

#define SKYPORT_ENUM_NAMES(E, ...)                                                  \
    template <>                                                                     \
    struct EnumNames<E> {                                                           \
        static constexpr std::string_view Values[] = {__VA_ARGS__};                 \
        static constexpr std::size_t Count = std::size(Values);                     \
    }

SKYPORT_ENUM_NAMES(GameMode, "Idle", "Runner");
SKYPORT_ENUM_NAMES(GameMechanics, "Swipe", "Tap", "TapOnTime", "Other");
SKYPORT_ENUM_NAMES(Panels, "Loading", "MainMenu", "Hud", "Settings", "Finish", "MessageBroadccast", "Tutorial",
    "Incremental", "NewItem", "Ranking", "IdleIncremental", "IdlePassengerInfo");
SKYPORT_ENUM_NAMES(ObjectTypes, "Passenger", "RewardSign", "Luggage", "Ticket", "RunnerLuggage",
    "PassengerRewardSign", "WhirlwindParticle");
SKYPORT_ENUM_NAMES(IncrementalTypes, "TicketPower", "LuggagePower", "LuggageRate");
SKYPORT_ENUM_NAMES(IdleIncrementalTypes, "Xray", "Ticketing", "Boarding");
SKYPORT_ENUM_NAMES(IncrementalUpdateType, "Multiplier", "Increase", "CostList");
SKYPORT_ENUM_NAMES(PlayerStates, "Selected", "Open", "Purchase");
SKYPORT_ENUM_NAMES(AreaType, "Xray", "Counter", "Escalator", "Ticket");
SKYPORT_ENUM_NAMES(UnitState, "Locked", "PartiallyUnlocked", "Unlocked");
SKYPORT_ENUM_NAMES(PassengerState, "Idle", "Walk");
SKYPORT_ENUM_NAMES(Gender, "Male", "Female");
SKYPORT_ENUM_NAMES(PlaneType, "Plane1", "Plane2", "Plane3");
SKYPORT_ENUM_NAMES(CameraTypes, "Runner", "MiniGame", "LevelEnd", "Idle");
SKYPORT_ENUM_NAMES(CharacterStates, "Idle", "Run", "Die", "Win", "Fail", "General");
SKYPORT_ENUM_NAMES(GateType, "Rate", "Range");
SKYPORT_ENUM_NAMES(LuggageColors, "Red", "Green", "Blue", "Orange", "Yellow");
SKYPORT_ENUM_NAMES(GuideTypes, "Swipe", "Infinity", "None", "Joystick", "Click");
SKYPORT_ENUM_NAMES(MessageAnimation, "Pop", "Shrink");
SKYPORT_ENUM_NAMES(TapOnTimeTypes, "Type3D", "Type2D");
SKYPORT_ENUM_NAMES(TapOnTime2DAlignments, "Vertical", "Horizontal");
SKYPORT_ENUM_NAMES(ClickSounds, "Click", "Purchase", "Upgrade");
SKYPORT_ENUM_NAMES(GameStateSounds, "Countdown", "ReadyGo", "LevelSuccess", "LevelFinish");
SKYPORT_ENUM_NAMES(PlayerInteractionSounds, "Fail", "OnFire", "LevelWin");
SKYPORT_ENUM_NAMES(ConfettiTypes, "Directional", "Explosion", "Fountain");
SKYPORT_ENUM_NAMES(ConfettiColors, "Green", "Halloween", "Magic", "Purple", "Rainbow", "Romantic");

#undef SKYPORT_ENUM_NAMES

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::Count; };

// Number of real members (MAX excluded).
template <NamedEnum E>
constexpr std::size_t EnumCount() {
    return EnumNames<E>::Count;
}

// True when `value` is one of the members (MAX and any other number are not).
template <NamedEnum E>
constexpr bool IsDefined(E value) {
    const auto i = static_cast<std::int64_t>(value);
    return i >= 0 && i < static_cast<std::int64_t>(EnumNames<E>::Count);
}

// The member with this integer value, if there is one (used for values read from saves).
template <NamedEnum E>
constexpr std::optional<E> EnumFromInt(std::int64_t value) {
    if (value < 0 || value >= static_cast<std::int64_t>(EnumNames<E>::Count)) return std::nullopt;
    return static_cast<E>(value);
}

// The member's name ("TicketPower"); an empty view for a value that is no member.
template <NamedEnum E>
constexpr std::string_view ToString(E value) {
    return IsDefined(value) ? EnumNames<E>::Values[static_cast<std::size_t>(value)] : std::string_view{};
}

// Looks a member up by its exact name, as data files write it. False for an unknown name;
// `out` is left untouched then.
template <NamedEnum E>
constexpr bool FromString(std::string_view name, E& out) {
    for (std::size_t i = 0; i < EnumNames<E>::Count; ++i) {
        if (EnumNames<E>::Values[i] == name) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

template <NamedEnum E>
constexpr std::optional<E> EnumFromString(std::string_view name) {
    E value{};
    if (FromString(name, value)) return value;
    return std::nullopt;
}

} // namespace game
