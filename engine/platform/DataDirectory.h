#pragma once
#include <string>

namespace engine {

// Where the game keeps the player's files (stored settings and caches).
class DataDirectory {
public:
    // The explicit directory when one is given (the app's --data-dir), else
    // $XDG_DATA_HOME/skyport, else $HOME/.local/share/skyport (HOME falls back to the
    // account's home directory). Relative or empty XDG_DATA_HOME values are ignored, as
    // the XDG base directory rules ask. Returns an empty string with one error line when no
    // home directory can be found. Does not create the directory.
    static std::string Resolve(const std::string& overrideDir = "");

    // Creates a new, empty, private profile directory `skyport-fresh-XXXXXX` under $TMPDIR
    // (or /tmp) for a run that must not see or touch the player's data (the app's --fresh).
    // Returns its path, or an empty string with one error line.
    static std::string MakeFresh();
};

} // namespace engine
