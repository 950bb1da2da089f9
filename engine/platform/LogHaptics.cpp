/*
 * Turns each haptic request into one debug line and keeps no state between calls.
 */
#include "engine/platform/LogHaptics.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void LogHaptics::Play(HapticTypes type) { Log::Debug("Haptic: " + std::string(HapticTypeName(type))); }

void LogHaptics::Vibrate() { Log::Debug("Haptic: vibrate"); }

} // namespace engine
