#pragma once

namespace engine {

class Settings;

// The platform services the game reaches through the engine. The app installs the
// real backends at start-up; tests install test backends. Getters never return null
// once Install has been called for that service.
class Services {
public:
    static Settings& GetSettings();
    static void InstallSettings(Settings* settings);
    static bool HasSettings();
};

} // namespace engine
