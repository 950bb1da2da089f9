#pragma once

namespace engine {

class Settings;
class Analytics;
class Haptics;
class RemoteConfig;

// The platform services the game reaches through the engine. The app installs the
// real backends at start-up; tests install test backends. Getters never return null
// once Install has been called for that service.
class Services {
public:
    static Settings& GetSettings();
    static void InstallSettings(Settings* settings);
    static bool HasSettings();

    // Analytics and haptics are never missing: until a backend is installed (and after
    // installing nullptr) reports go nowhere and nothing vibrates.
    static Analytics& GetAnalytics();
    static void InstallAnalytics(Analytics* analytics);
    static Haptics& GetHaptics();
    static void InstallHaptics(Haptics* haptics);

    // Remote configuration is never missing either: until a backend is installed (and
    // after installing nullptr) every read answers its default.
    static RemoteConfig& GetRemoteConfig();
    static void InstallRemoteConfig(RemoteConfig* remoteConfig);
};

} // namespace engine
