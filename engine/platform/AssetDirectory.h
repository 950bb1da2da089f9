#pragma once
#include <string>
#include <vector>

namespace engine {

// Where the game's assets are: its data files (game.json, the levels, the airport, the
// screens) and the fonts it draws text with (a fonts/ folder beside them). A build tree and
// an install tree have the same layout, the program one folder below share/skyport/, so
// one rule finds both. The folders tried, in order:
//   1. $SKYPORT_DATA_DIR, when set: an explicit choice, and then the only folder tried.
//   2. share/skyport in the executable's parent folder: build/app/skyport finds
//      build/share/skyport, <prefix>/bin/skyport finds <prefix>/share/skyport, wherever the
//      tree was moved. Programs that sit deeper in the build tree (the test programs) try
//      the two folders above that one as well.
//   3. The install folder compiled in (<CMAKE_INSTALL_PREFIX>/share/skyport).
// A folder counts when it holds game.json.
class AssetDirectory {
public:
    static constexpr const char* EnvironmentVariable = "SKYPORT_DATA_DIR";
    static constexpr const char* MarkerFile = "game.json";

    // What the rule looks at.
    struct Places {
        std::string Explicit;            // $SKYPORT_DATA_DIR; empty: not set
        std::string ExecutableDirectory; // the running program's folder; empty: unknown
        std::string InstallDirectory;    // compiled in; empty: none
    };

    struct Lookup {
        std::string Directory;           // the folder found; empty when none was
        std::string Source;              // how it was found, for the log: "SKYPORT_DATA_DIR", ...
        std::vector<std::string> Looked; // every folder tried, in order
        bool Explicit = false;           // the variable named the one folder tried
        bool Found() const { return !Directory.empty(); }
        // One line naming every folder tried, for when none was found.
        std::string Describe() const;
    };

    // The rule for this process: its environment, its executable, its install folder.
    // Looks again at every call (a test may point the variable elsewhere meanwhile).
    static Lookup Find();
    // The rule for the given places.
    static Lookup Find(const Places& places);

    // The running program's folder (from /proc/self/exe); empty when the system does not say.
    static const std::string& ExecutableDirectory();
    // The install folder the build was configured for; empty when none was compiled in.
    static std::string InstallDirectory();

    // A font of the game: fonts/<fileName> in the assets folder when it is there, else
    // `systemPath` (where the system's font package puts it).
    static std::string FontPath(const std::string& fileName, const std::string& systemPath);
};

} // namespace engine
