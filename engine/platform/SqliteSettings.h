#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/DamagedDatabase.h"
#include "engine/platform/Settings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Stored settings kept in `settings.db`, an SQLite file in the player's data directory.
//
// Every value lives in memory from Open() on: getters never touch the disk, setters only
// change memory and remember the key as pending. Save() writes all pending changes as one
// committed transaction (WAL journal, synchronous=NORMAL): once it returns true the save
// survives a crash or kill of the game, and the frame never waits on an fsync for it.
// Making the committed saves safe against a power cut (a checkpoint that syncs the WAL and
// the database file) runs on a background thread with its own connection, at most once per
// sync interval (1 s) and within about that time of a save, and on the calling thread in
// Flush() and the destructor. So a power cut costs at most the last second of saves and
// never tears the file.
//
// One writer at a time: two stores open for writing on one file would overwrite each other's
// saves, so whoever opens one holds the directory's DataDirectoryLock first. Readers
// (Options::ReadOnly) need no lock.
class SqliteSettings : public Settings {
public:
    static constexpr const char* FileName = "settings.db";

    struct Options {
        // Least time between two background syncs of committed saves to disk. Bounds what a
        // power cut can cost.
        std::chrono::milliseconds SyncInterval{1000};
        // Reads the store and writes nothing: no directory or file is created, a damaged file
        // stays where it is (the open fails), no sync ever runs, and Save() fails. Works while
        // a running game holds the store and on a read-only disk. What is read is the
        // committed state at the time of Open; the file is not kept open.
        bool ReadOnly = false;
    };

    // Opens `directory`/settings.db, creating the directory and the file when missing. A
    // file that is not a readable settings store (not a database, damaged, another
    // program's database) is moved aside untouched, with its journal, to
    // `settings.db.corrupt-<UTC yyyymmdd-hhmmss>` (one error line) and a new store is started.
    // Returns nullptr with one error line when the directory cannot be created or the
    // store cannot be opened for writing. With Options::ReadOnly, a missing directory or
    // file opens as an empty store, and a file that cannot be read returns nullptr with one
    // error line.
    static std::unique_ptr<SqliteSettings> Open(const std::string& directory);
    static std::unique_ptr<SqliteSettings> Open(const std::string& directory, const Options& options);

    // Syncs what is committed to disk; changes not saved are dropped.
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    int GetInt(const std::string& key, int fallback = 0) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, int value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // One transaction for every pending change. On failure (disk full, read-only file, ...)
    // logs one error, rolls back, and keeps the changes pending so the next Save retries.
    // A store opened read-only logs one error and keeps them pending.
    bool Save() override;
    // Checkpoints the WAL into the database file and syncs both (pause, quit). Waits for
    // the disk; a no-op when nothing was committed since the last sync.
    void Flush() override;
    std::vector<Entry> All() const override;
    std::vector<std::string> UnsavedKeys() const override;

    // Full path of the database file.
    const std::string& Path() const { return mPath; }
    // Number of keys changed since the last successful Save (DeleteAll counts as one).
    int PendingCount() const;

private:
    // Background thread with its own connection that syncs committed saves to disk.
    struct Syncer;
    using OpenResult = DatabaseOpen;

    SqliteSettings() = default;
    static std::unique_ptr<SqliteSettings> OpenForReading(const std::string& directory);
    OpenResult OpenFile(std::string& reason);
    bool ReadFile(std::string& reason);
    bool Load(std::string& reason);
    bool StartSyncer(const Options& options, std::string& reason);
    void MarkDirty(const std::string& key);
    bool WritePending(std::string& error);
    void SyncToDisk(bool moreSaves);
    void Close();

    std::string mPath;
    sqlite3* mDb = nullptr;
    sqlite3_stmt* mBegin = nullptr;
    sqlite3_stmt* mCommit = nullptr;
    sqlite3_stmt* mRollback = nullptr;
    sqlite3_stmt* mUpsert = nullptr;
    sqlite3_stmt* mDelete = nullptr;
    sqlite3_stmt* mDeleteAll = nullptr;
    std::unique_ptr<Syncer> mSyncer;
    bool mReadOnly = false;

    std::map<std::string, Value> mValues;
    // Keys whose value in memory differs from the committed one (set or deleted).
    std::set<std::string> mDirty;
    // DeleteAll() since the last successful Save: the next Save empties the table first.
    bool mClearPending = false;
};

} // namespace engine
