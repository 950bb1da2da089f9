#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

// The 32 physics layers. A game object's `Layer` is an index 0..31; queries take a mask
// with one bit per layer. The engine's layers and the game's own layers have fixed
// indices so that masks written in data stay valid.
class Layers {
public:
    static constexpr int Count = 32;

    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2; // skipped by queries that use the default mask
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int RunnerLuggage = 8;
    static constexpr int WrongLuggage = 9;
    static constexpr int Passenger = 10;
    static constexpr int Ground = 11;
    static constexpr int Buttons = 12; // in-world buttons: only the press ray looks for them

    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    // What queries see unless told otherwise: every layer except "Ignore Raycast".
    static constexpr std::uint32_t DefaultRaycastLayers = AllLayers & ~(1u << IgnoreRaycast);

    static constexpr bool IsValid(int layer) { return layer >= 0 && layer < Count; }
    // The mask bit of a layer (0 for an index out of range).
    static constexpr std::uint32_t MaskOf(int layer) { return IsValid(layer) ? (1u << layer) : 0u; }

    // Index of a named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Name of a layer, or "" for an unnamed layer or an index out of range.
    static std::string_view LayerToName(int layer);
    // Mask of the named layers. An unknown name adds nothing and is reported as a warning.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

} // namespace engine
