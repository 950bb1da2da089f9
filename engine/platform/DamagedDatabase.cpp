#include "engine/platform/DamagedDatabase.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace engine {

namespace {

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

} // namespace

bool MoveDamagedDatabaseAside(const std::string& path, std::string& aside, std::string& error) {
    std::error_code ec;
    const std::string base = path + ".corrupt-" + Timestamp();
    aside = base;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
        aside = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string from = path + suffix;
        if (fs::exists(from, ec) && std::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
            error = from + ": " + std::strerror(errno);
            return false;
        }
    }
    fs::remove(path + "-shm", ec);
    return true;
}

} // namespace engine
