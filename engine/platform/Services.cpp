/*
 * Keeps one process-wide pointer per service and hands out references through it. Installing only
 * stores the pointer, so ownership stays with the caller, and the backend must outlive its use
 * through the getters.
 */
#include "engine/platform/Services.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/NullAnalytics.h"
#include "engine/platform/NullHaptics.h"
#include "engine/platform/RemoteConfig.h"

namespace engine {

namespace {
Settings* gSettings = nullptr;

// Served while no backend of their kind is installed.
NullAnalytics gNullAnalytics;
NullHaptics gNullHaptics;
Analytics* gAnalytics = nullptr;
Haptics* gHaptics = nullptr;
DefaultsRemoteConfig gDefaultsRemoteConfig;
RemoteConfig* gRemoteConfig = nullptr;
} // namespace

Settings& Services::GetSettings() {
    // Settings have no fallback object, so a missing backend ends the process; HasSettings() lets
    // a caller check first.
    if (!gSettings) {
        Log::Error("No stored-settings backend installed");
        std::abort();
    }
    return *gSettings;
}

void Services::InstallSettings(Settings* settings) { gSettings = settings; }
bool Services::HasSettings() { return gSettings != nullptr; }

// The choice is made on each call, so a reference kept from before an install still refers to the
// earlier object.
Analytics& Services::GetAnalytics() { return gAnalytics ? *gAnalytics : gNullAnalytics; }
void Services::InstallAnalytics(Analytics* analytics) { gAnalytics = analytics; }
Haptics& Services::GetHaptics() { return gHaptics ? *gHaptics : gNullHaptics; }
void Services::InstallHaptics(Haptics* haptics) { gHaptics = haptics; }

RemoteConfig& Services::GetRemoteConfig() { return gRemoteConfig ? *gRemoteConfig : gDefaultsRemoteConfig; }
void Services::InstallRemoteConfig(RemoteConfig* remoteConfig) { gRemoteConfig = remoteConfig; }

} // namespace engine
