#include "engine/platform/AssetDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

// The build sets SKYPORT_INSTALL_DATA_DIR on this file to the folder `make install` puts
// the assets in (see packaging/CMakeLists.txt).
#ifndef SKYPORT_INSTALL_DATA_DIR
#define SKYPORT_INSTALL_DATA_DIR ""
#endif

namespace engine {

namespace {

namespace fs = std::filesystem;

bool HoldsAssets(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / AssetDirectory::MarkerFile, ec);
}

// Under the executable's folder: share/skyport one folder up (the program in bin/ or app/),
// then two and three up (the test programs in tests/<module>/ and tests/engine/<module>/).
constexpr int LevelsAboveTheExecutable = 3;

} // namespace

std::string AssetDirectory::Lookup::Describe() const {
    if (Explicit)
        return std::string("cannot find the game's data: ") + EnvironmentVariable + " is " +
               (Looked.empty() ? std::string() : Looked.front()) + ", which holds no " + MarkerFile;
    std::string places;
    for (const std::string& dir : Looked) places += (places.empty() ? "" : ", ") + dir;
    if (places.empty()) places = "no folder (the program's own folder is unknown)";
    return std::string("cannot find the game's data (") + MarkerFile + "): looked in " + places + "; set " +
           EnvironmentVariable + " to the folder that holds it";
}

AssetDirectory::Lookup AssetDirectory::Find(const Places& places) {
    Lookup lookup;
    auto tryFolder = [&lookup](const fs::path& dir, const char* source) {
        const std::string name = dir.lexically_normal().string();
        lookup.Looked.push_back(name);
        if (!HoldsAssets(dir)) return false;
        lookup.Directory = name;
        lookup.Source = source;
        return true;
    };

    // An explicit folder is the player's (or the test's) choice: nothing else stands in for it.
    if (!places.Explicit.empty()) {
        lookup.Explicit = true;
        tryFolder(places.Explicit, EnvironmentVariable);
        return lookup;
    }
    if (!places.ExecutableDirectory.empty()) {
        fs::path up = places.ExecutableDirectory;
        for (int level = 1; level <= LevelsAboveTheExecutable; ++level) {
            up /= "..";
            if (tryFolder(up / "share" / "skyport", "beside the executable")) return lookup;
        }
    }
    if (!places.InstallDirectory.empty()) tryFolder(places.InstallDirectory, "the install folder");
    return lookup;
}

AssetDirectory::Lookup AssetDirectory::Find() {
    Places places;
    if (const char* dir = std::getenv(EnvironmentVariable); dir && *dir) places.Explicit = dir;
    places.ExecutableDirectory = ExecutableDirectory();
    places.InstallDirectory = InstallDirectory();
    return Find(places);
}

const std::string& AssetDirectory::ExecutableDirectory() {
    // The program does not move while it runs.
    static const std::string dir = [] {
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return ec ? std::string() : exe.parent_path().string();
    }();
    return dir;
}

std::string AssetDirectory::InstallDirectory() { return SKYPORT_INSTALL_DATA_DIR; }

std::string AssetDirectory::FontPath(const std::string& fileName, const std::string& systemPath) {
    const Lookup assets = Find();
    if (assets.Found()) {
        const fs::path shipped = fs::path(assets.Directory) / "fonts" / fileName;
        std::error_code ec;
        if (fs::is_regular_file(shipped, ec)) return shipped.string();
    }
    return systemPath;
}

} // namespace engine
