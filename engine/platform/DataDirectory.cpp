/*
 * Chooses the path of the player's data folder from an override, the environment or the account
 * record, and creates and removes folders on disk. Resolve only computes a path, while Create
 * makes it level by level. MakeFresh and RemoveFresh share one name prefix, which is how removal
 * recognises a folder it may delete.
 */
#include "engine/platform/DataDirectory.h"

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kAppFolder = "skyport";
constexpr const char* kFreshPrefix = "skyport-fresh-";

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// `parent` + "/" + `child`, without doubling slashes that `parent` ends with.
std::string Join(std::string parent, const std::string& child) {
    while (!parent.empty() && parent.back() == '/') parent.pop_back();
    return parent + "/" + child;
}

std::string AccountHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the fixed size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return "";
    // pw_dir points into `buffer`, so the text is copied into the returned string before the
    // buffer goes.
    return found->pw_dir;
}

} // namespace

std::string DataDirectory::Resolve(const std::string& overrideDir) {
    if (!overrideDir.empty()) return overrideDir;

    std::string xdg = Environment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return Join(xdg, kAppFolder);

    std::string home = Environment("HOME");
    // A relative HOME is treated like a missing one, so the result never depends on the working
    // directory.
    if (home.empty() || home.front() != '/') home = AccountHome();
    if (home.empty() || home.front() != '/') {
        Log::Error("Cannot find a data directory: neither XDG_DATA_HOME nor HOME is set; use --data-dir");
        return "";
    }
    return Join(home, std::string(".local/share/") + kAppFolder);
}

std::string DataDirectory::MakeFresh() {
    std::string parent = Environment("TMPDIR");
    if (parent.empty()) parent = "/tmp";
    std::string pattern = Join(parent, std::string(kFreshPrefix) + "XXXXXX");
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        Log::Error("Cannot create a fresh profile directory " + pattern + " (" + std::strerror(errno) + ")");
        return "";
    }
    return buffer.data();
}

bool DataDirectory::RemoveFresh(const std::string& dir) {
    // With a trailing slash filename() would be empty and the name check below would refuse the
    // folder.
    std::string trimmed = dir;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const std::string name = std::filesystem::path(trimmed).filename().string();
    // The bare prefix with nothing after it is refused as well.
    if (name.rfind(kFreshPrefix, 0) != 0 || name.size() == std::string(kFreshPrefix).size()) {
        Log::Error("Not removing " + dir + ": it is not a fresh profile directory");
        return false;
    }
    std::error_code error;
    std::filesystem::remove_all(trimmed, error);
    if (error) {
        Log::Error("Cannot remove the fresh profile directory " + dir + " (" + error.message() + ")");
        return false;
    }
    return true;
}

// Recurses up to the nearest existing folder, then makes each missing level on the way back: with
// only /a present, /a/b/c creates /a/b first. An empty path counts as success.
bool DataDirectory::Create(const std::string& dir, std::string& error) {
    std::error_code ec;
    if (dir.empty() || std::filesystem::is_directory(dir, ec)) return true;
    const std::string parent = std::filesystem::path(dir).parent_path().string();
    if (!parent.empty() && parent != dir && !Create(parent, error)) return false;
    if (::mkdir(dir.c_str(), 0700) == 0) return true;
    // Saved at once because the directory check below can overwrite errno.
    const int err = errno;
    // Something else may have created the folder since the first check, which is still success.
    if (err == EEXIST && std::filesystem::is_directory(dir, ec)) return true;
    // EEXIST here means the path is taken by something other than a directory, so the message says
    // that instead of "File exists".
    error = dir + ": " + std::strerror(err == EEXIST ? ENOTDIR : err);
    return false;
}

} // namespace engine
