/*
 * Opens SQLite files, sorts failed calls by result code into damaged or plain failures, and
 * renames a damaged file with its journals to an unused timestamped name.
 */
#include "engine/platform/DamagedDatabase.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <sqlite3.h>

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
    // A second move within the same second gets "-2", then "-3". The "-wal" name is checked too,
    // since rename would replace an existing file.
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
        aside = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // The main file has already moved by now, so a failure here returns false with `aside` naming
    // its new place.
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

// SQLite usually sets `db` even when opening fails, so the caller still has to close it.
DatabaseOpen OpenDatabaseFile(const std::string& path, sqlite3*& db, std::string& reason) {
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    return rc == SQLITE_OK ? DatabaseOpen::Ok : FailedDatabaseCall(db, rc, reason);
}

// Call this before any other use of `db`, because sqlite3_errmsg describes the latest call.
DatabaseOpen FailedDatabaseCall(sqlite3* db, int rc, std::string& reason) {
    reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) ? DatabaseOpen::Damaged : DatabaseOpen::Failed;
}

} // namespace engine
