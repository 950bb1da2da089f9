#pragma once
#include <string>

namespace engine {

// Moves a damaged SQLite file and its journals (WAL, rollback journal) out of the way as
// "<path>.corrupt-<UTC time>[-N]", deleting nothing the player might want back; the
// shared-memory index is only a cache of the WAL and is removed. False, with `error`
// naming the file and the reason, when a rename fails.
bool MoveDamagedDatabaseAside(const std::string& path, std::string& aside, std::string& error);

} // namespace engine
