#pragma once
#include <string>

struct sqlite3;

namespace engine {

// How opening a SQLite file the game keeps went: a file that is not (or no longer) a
// database is Damaged (to be moved aside); anything else that fails (permissions, locks,
// a missing disk) is a plain failure.
enum class DatabaseOpen { Ok, Damaged, Failed };

// Opens (or creates) `path` for reading and writing from one thread at a time into `db`.
DatabaseOpen OpenDatabaseFile(const std::string& path, sqlite3*& db, std::string& reason);
// What a failed SQLite call (result code `rc`) on `db` (null: it never opened) says of the
// file, with SQLite's reason.
DatabaseOpen FailedDatabaseCall(sqlite3* db, int rc, std::string& reason);

// Moves a damaged SQLite file and its journals (WAL, rollback journal) out of the way as
// "<path>.corrupt-<UTC time>[-N]", deleting nothing the player might want back; the
// shared-memory index is only a cache of the WAL and is removed. False, with `error`
// naming the file and the reason, when a rename fails.
bool MoveDamagedDatabaseAside(const std::string& path, std::string& aside, std::string& error);

} // namespace engine
