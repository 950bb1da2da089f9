#include "engine/platform/DataDirectory.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kAppFolder = "skyport";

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
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return "";
    return found->pw_dir;
}

} // namespace

std::string DataDirectory::Resolve(const std::string& overrideDir) {
    if (!overrideDir.empty()) return overrideDir;

    std::string xdg = Environment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return Join(xdg, kAppFolder);

    std::string home = Environment("HOME");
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
    std::string pattern = Join(parent, "skyport-fresh-XXXXXX");
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        Log::Error("Cannot create a fresh profile directory " + pattern + " (" + std::strerror(errno) + ")");
        return "";
    }
    return buffer.data();
}

} // namespace engine
