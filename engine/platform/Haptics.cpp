/*
 * Turns a HapticTypes value into text held in string literals, so the returned view never dangles.
 */
#include "engine/platform/Haptics.h"

namespace engine {

std::string_view HapticTypeName(HapticTypes type) {
    // Without a default case, compilers that check enum switches can warn about a member added
    // without a name.
    switch (type) {
    case HapticTypes::Selection: return "Selection";
    case HapticTypes::Success: return "Success";
    case HapticTypes::Warning: return "Warning";
    case HapticTypes::Failure: return "Failure";
    case HapticTypes::LightImpact: return "LightImpact";
    case HapticTypes::MediumImpact: return "MediumImpact";
    case HapticTypes::HeavyImpact: return "HeavyImpact";
    case HapticTypes::RigidImpact: return "RigidImpact";
    case HapticTypes::SoftImpact: return "SoftImpact";
    }
    return {};
}

} // namespace engine
