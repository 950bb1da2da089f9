/*
 * Translates between layer names and indices through a fixed table built at compile time, and
 * combines names into bit masks. Name lookup is an exact, case-sensitive linear search.
 */
#include "engine/physics/Layers.h"

#include <array>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr std::array<std::string_view, Layers::Count> kNames = [] {
    // Slots not assigned below stay empty, which marks a layer without a name.
    std::array<std::string_view, Layers::Count> names{};
    names[Layers::Default] = "Default";
    names[Layers::TransparentFX] = "TransparentFX";
    names[Layers::IgnoreRaycast] = "Ignore Raycast";
    names[Layers::Water] = "Water";
    names[Layers::UI] = "UI";
    names[Layers::RunnerLuggage] = "RunnerLuggage";
    names[Layers::WrongLuggage] = "WrongLuggage";
    names[Layers::Passenger] = "Passenger";
    names[Layers::Ground] = "Ground";
    names[Layers::Buttons] = "Buttons";
    return names;
}();
} // namespace

int Layers::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed slot.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    // An empty result can mean either an invalid index or a valid layer without a name.
    return IsValid(layer) ? kNames[static_cast<std::size_t>(layer)] : std::string_view{};
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // An unknown name is logged and adds no bit, so a list of only unknown names yields 0, a
        // mask that selects no layer.
        if (layer < 0)
            Log::Warning("Unknown physics layer \"" + std::string(name) + "\"");
        else
            mask |= MaskOf(layer);
    }
    return mask;
}

} // namespace engine
