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

    // Removes such a profile directory with everything in it, once the run that used it
    // has closed its files. Anything not named `skyport-fresh-*` is left alone (one error
    // line), so that a wrong path can never cost the player other files. Returns whether
    // the directory is gone; a failure to remove it is logged as one error line.
    static bool RemoveFresh(const std::string& dir);

    // Creates `dir` and its missing parents, private to the player (0700). True when it
    // exists as a directory afterwards; otherwise `error` names the path and the reason.
    static bool Create(const std::string& dir, std::string& error);
};

} // namespace engine
