#include "engine/platform/Services.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace engine {

namespace {
Settings* gSettings = nullptr;
}

Settings& Services::GetSettings() {
    if (!gSettings) {
        Log::Error("No stored-settings backend installed");
        std::abort();
    }
    return *gSettings;
}

void Services::InstallSettings(Settings* settings) { gSettings = settings; }
bool Services::HasSettings() { return gSettings != nullptr; }

} // namespace engine
