#include "engine/platform/SqliteSettings.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/DamagedDatabase.h"
#include "engine/platform/DataDirectory.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char* kTypeString = "string";
constexpr const char* kTypeInt = "int";

// The whole store is one table. `type` keeps strings and integers apart, so a string that
// looks like a number stays a string. The value column has no declared type, so SQLite
// never converts what is bound to it.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('string', 'int')),"
    " value NOT NULL"
    ") WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM settings";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";

// Another process (a backup taken while the game runs) may hold the file briefly.
constexpr int kBusyTimeoutMs = 1000;

// Past this length (about 4 MB with 4 KB pages) the syncer empties the WAL even if a save
// must wait for it; and a WAL file that grew is cut back to this size when it starts over.
constexpr int kMaxWalFrames = 1000;
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit=4194304";

// Version of the table layout, kept in the file header.
constexpr const char* kWriteLayoutVersion = "PRAGMA user_version=1";

// A save that finds the file held by the syncer (for the short time of its one write) waits
// in small steps rather than SQLite's default sleeps of whole milliseconds; another process
// holding the file gets about a second in all.
int WaitForFile(void*, int attempt) {
    if (attempt >= 100 + kBusyTimeoutMs / 5) return 0;
    std::this_thread::sleep_for(attempt < 100 ? std::chrono::microseconds(50) : std::chrono::microseconds(5000));
    return 1;
}

// Steps a statement that returns no rows and resets it. On failure `error` gets the reason.
bool Run(sqlite3* db, sqlite3_stmt* statement, std::string& error) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) error = sqlite3_errmsg(db);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// `path` as the file part of an SQLite URI: every byte but letters, digits, "/-_.~" escaped.
std::string UriPath(const std::string& path) {
    constexpr const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                           byte == '/' || byte == '-' || byte == '_' || byte == '.' || byte == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

} // namespace

// Committed saves are safe from a crash of the game as soon as Save() returns: they sit in
// the WAL, in the operating system's cache. To be safe from a power cut as well, the WAL must
// be synced; the syncer does that from its own thread and connection with a passive
// checkpoint (syncs the WAL, copies it into the database file, syncs that), at most once per
// interval, so the game's thread never waits on the disk for a save.
//
// One more sync hides in SQLite: after a complete checkpoint the WAL starts over from its
// beginning, and the first transaction to write then writes a new WAL header and syncs it
// before anything else. Left alone, that would be the game's next save, so nearly every save
// of a game that saves now and then would wait for the disk. The syncer makes that first
// write itself, right after its checkpoint (it rewrites the store's unchanged layout version).
struct SqliteSettings::Syncer {
    sqlite3* Db = nullptr;
    std::chrono::milliseconds Interval{1000};
    std::thread Thread;

    std::mutex Mutex; // guards the fields below
    std::condition_variable Wake;
    bool Stop = false;
    std::uint64_t Committed = 0; // transactions committed by Save()
    std::uint64_t Synced = 0;    // of those, how many are known to be on disk
    std::chrono::steady_clock::time_point LastSync{};

    // One checkpoint at a time, whether from the thread or from Flush().
    std::mutex CheckpointMutex;

    // Wakes the thread only when it sleeps with nothing to do: while a sync is already due it
    // will find this commit by itself, and sparing the wake-up keeps a save cheap.
    void NoteCommit() {
        bool wasIdle;
        {
            std::lock_guard lock(Mutex);
            wasIdle = Committed == Synced;
            ++Committed;
        }
        if (wasIdle) Wake.notify_one();
    }

    // True when every frame of the WAL reached the database file (both synced). `frames` gets
    // the length of the WAL in frames.
    static bool Checkpoint(sqlite3* db, int mode, std::string* error, int* frames = nullptr) {
        int logFrames = -1;
        int copiedFrames = -1;
        int rc = sqlite3_wal_checkpoint_v2(db, "main", mode, &logFrames, &copiedFrames);
        if (frames) *frames = logFrames;
        if (rc != SQLITE_OK) {
            if (error) *error = sqlite3_errmsg(db);
            return false;
        }
        if (copiedFrames != logFrames) {
            if (error) *error = "the journal is still in use";
            return false;
        }
        return true;
    }

    // Checkpoints with `mode` and, when that emptied the WAL and more saves may follow,
    // starts it over (see above).
    static bool SyncAndRestart(sqlite3* db, int mode, bool moreSaves, std::string* error) {
        int frames = 0;
        bool ok = Checkpoint(db, mode, error, &frames);
        // The WAL can start over only after a complete checkpoint. Under a stream of saves
        // the checkpoint may never complete (a save is always reading) and the file would
        // keep growing; past a limit, wait for a gap between saves (a save may wait for this
        // one) and empty it.
        if (!ok && frames > kMaxWalFrames) ok = Checkpoint(db, SQLITE_CHECKPOINT_TRUNCATE, error);
        if (ok && moreSaves && frames != 0) sqlite3_exec(db, kWriteLayoutVersion, nullptr, nullptr, nullptr);
        return ok;
    }

    // Syncs on the calling thread. Returns false with `error` when the disk refused.
    bool SyncNow(sqlite3* db, bool moreSaves, std::string& error) {
        std::uint64_t target;
        {
            std::lock_guard lock(Mutex);
            if (Committed == Synced) return true;
            target = Committed;
        }
        bool ok;
        {
            std::lock_guard checkpoint(CheckpointMutex);
            ok = SyncAndRestart(db, SQLITE_CHECKPOINT_FULL, moreSaves, &error);
        }
        std::lock_guard lock(Mutex);
        LastSync = std::chrono::steady_clock::now();
        if (ok) Synced = std::max(Synced, target);
        return ok;
    }

    // The thread never logs (the log belongs to the game's thread): a sync that fails is
    // retried after the next interval, and Flush() reports it.
    void Loop() {
        std::unique_lock lock(Mutex);
        for (;;) {
            Wake.wait(lock, [this] { return Stop || Committed != Synced; });
            if (Stop) return;
            if (Wake.wait_until(lock, LastSync + Interval, [this] { return Stop; })) return;
            if (Committed == Synced) continue; // Flush() got there first
            std::uint64_t target = Committed;
            lock.unlock();
            bool ok;
            {
                std::lock_guard checkpoint(CheckpointMutex);
                ok = SyncAndRestart(Db, SQLITE_CHECKPOINT_PASSIVE, true, nullptr);
            }
            lock.lock();
            LastSync = std::chrono::steady_clock::now();
            if (ok) Synced = std::max(Synced, target);
        }
    }

    void Shutdown() {
        if (Thread.joinable()) {
            {
                std::lock_guard lock(Mutex);
                Stop = true;
            }
            Wake.notify_one();
            Thread.join();
        }
        if (Db) sqlite3_close_v2(Db);
        Db = nullptr;
    }
};

std::unique_ptr<SqliteSettings> SqliteSettings::Open(const std::string& directory) {
    return Open(directory, Options{});
}

std::unique_ptr<SqliteSettings> SqliteSettings::Open(const std::string& directory, const Options& options) {
    std::string error;
    if (directory.empty()) {
        Log::Error("Cannot open settings: no data directory given");
        return nullptr;
    }
    if (options.ReadOnly) return OpenForReading(directory);
    if (!DataDirectory::Create(directory, error)) {
        Log::Error("Cannot create data directory " + directory + " (" + error + ")");
        return nullptr;
    }

    std::unique_ptr<SqliteSettings> settings(new SqliteSettings());
    settings->mPath = (fs::path(directory) / FileName).string();
    const std::string& path = settings->mPath;

    std::string reason;
    OpenResult result = settings->OpenFile(reason);
    if (result == OpenResult::Damaged) {
        settings->Close();
        std::string aside;
        if (!MoveDamagedDatabaseAside(path, aside, error)) {
            Log::Error("Settings file " + path + " is damaged (" + reason + ") and could not be moved aside (" + error +
                       ")");
            return nullptr;
        }
        Log::Error("Settings file " + path + " is damaged (" + reason + "); moved it to " + aside +
                   " and started a new one");
        result = settings->OpenFile(reason);
    }
    if (result == OpenResult::Ok && !settings->StartSyncer(options, reason)) result = OpenResult::Failed;
    if (result != OpenResult::Ok) {
        settings->Close();
        Log::Error("Cannot open settings file " + path + " (" + reason + ")");
        return nullptr;
    }
    return settings;
}

std::unique_ptr<SqliteSettings> SqliteSettings::OpenForReading(const std::string& directory) {
    if (directory.empty()) {
        Log::Error("Cannot read settings: no data directory given");
        return nullptr;
    }
    std::unique_ptr<SqliteSettings> settings(new SqliteSettings());
    settings->mReadOnly = true;
    settings->mPath = (fs::path(directory) / FileName).string();
    std::error_code ec;
    if (fs::status(settings->mPath, ec).type() == fs::file_type::not_found) return settings; // nothing saved yet
    std::string reason;
    if (!settings->ReadFile(reason)) {
        Log::Error("Cannot read settings file " + settings->mPath + " (" + reason + ")");
        return nullptr;
    }
    return settings;
}

// A store with a journal beside it may hold saves that its database file has not got yet (a
// game is running on it, or one died): it is read as an ordinary reader, which never writes
// the store. Without a journal, the database file holds everything and is read as a file that
// does not change, which writes nothing at all (not even SQLite's index of the journal), so
// that it works on a read-only disk too. A game that starts meanwhile writes to a new journal
// only; the database file changes at its first sync, a second later.
bool SqliteSettings::ReadFile(std::string& reason) {
    std::error_code ec;
    const std::uintmax_t journalSize = fs::file_size(mPath + "-wal", ec);
    const bool journal = !ec && journalSize > 0;
    const std::string uri = "file:" + UriPath(mPath) + (journal ? "?mode=ro" : "?mode=ro&immutable=1");

    int rc = sqlite3_open_v2(uri.c_str(), &mDb, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    bool ok = rc == SQLITE_OK;
    if (!ok) reason = mDb ? sqlite3_errmsg(mDb) : sqlite3_errstr(rc);
    if (ok) {
        sqlite3_busy_handler(mDb, WaitForFile, nullptr);
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v2(mDb, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &statement, nullptr);
        bool anyTable = false;
        bool settingsTable = false;
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
                anyTable = true;
                settingsTable = settingsTable || ColumnText(statement, 0) == "settings";
            }
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) {
            ok = false;
            reason = sqlite3_errmsg(mDb);
        } else if (anyTable && !settingsTable) {
            ok = false;
            reason = "a database of another program";
        } else if (settingsTable) {
            ok = Load(reason);
        }
    }
    Close();
    return ok;
}

SqliteSettings::OpenResult SqliteSettings::OpenFile(std::string& reason) {
    mValues.clear();
    mDirty.clear();
    mClearPending = false;

    const auto fail = [&](int rc) { return FailedDatabaseCall(mDb, rc, reason); };
    if (const OpenResult opened = OpenDatabaseFile(mPath, mDb, reason); opened != OpenResult::Ok) return opened;
    if (sqlite3_db_readonly(mDb, "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::Failed;
    }
    sqlite3_busy_handler(mDb, WaitForFile, nullptr);

    // Nothing is written before the file is known to be a healthy store of ours, so a damaged
    // or foreign file is moved aside exactly as it was found. The check is the first read.
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(mDb, "PRAGMA quick_check", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    std::string check;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (!check.empty()) check += "; ";
        check += ColumnText(statement, 0);
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return fail(rc);
    if (check != "ok") {
        reason = check;
        return OpenResult::Damaged;
    }

    // Ours is an empty database or one with our `settings` table (other tables may join it).
    rc = sqlite3_prepare_v2(mDb, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    bool anyTable = false;
    bool settingsTable = false;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        anyTable = true;
        settingsTable = settingsTable || ColumnText(statement, 0) == "settings";
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return fail(rc);
    if (anyTable && !settingsTable) {
        reason = "a database of another program";
        return OpenResult::Damaged;
    }
    if (settingsTable) {
        rc = sqlite3_prepare_v2(mDb, kSelectAll, -1, &statement, nullptr);
        sqlite3_finalize(statement);
        if (rc == SQLITE_ERROR) {
            reason = std::string("unexpected table layout: ") + sqlite3_errmsg(mDb);
            return OpenResult::Damaged;
        }
        if (rc != SQLITE_OK) return fail(rc);
    }

    // The journal mode is stored in the file and stays WAL once set.
    rc = sqlite3_prepare_v2(mDb, "PRAGMA journal_mode=WAL", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(statement);
    std::string mode = rc == SQLITE_ROW ? ColumnText(statement, 0) : "";
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW) return fail(rc);
    if (mode != "wal") {
        reason = "cannot use a WAL journal (journal mode is " + mode + ")";
        return OpenResult::Failed;
    }

    // Commits reach the WAL without an fsync; the syncer checkpoints, so SQLite must not
    // checkpoint (and fsync) inside a commit on its own.
    rc = sqlite3_exec(mDb, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(mDb, kJournalSizeLimit, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    rc = sqlite3_exec(mDb, kCreateTable, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(mDb, kWriteLayoutVersion, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&mBegin, "BEGIN IMMEDIATE"}, {&mCommit, "COMMIT"},    {&mRollback, "ROLLBACK"},
        {&mUpsert, kUpsert},          {&mDelete, kDelete},     {&mDeleteAll, kDeleteAll},
    };
    for (const auto& [target, sql] : statements) {
        rc = sqlite3_prepare_v3(mDb, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    if (!Load(reason)) return OpenResult::Damaged;
    return OpenResult::Ok;
}

bool SqliteSettings::Load(std::string& reason) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(mDb, kSelectAll, -1, &select, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(mDb);
        return false;
    }
    int unreadable = 0;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = ColumnText(select, 0);
        std::string type = ColumnText(select, 1);
        if (type == kTypeString) {
            mValues[key] = ColumnText(select, 2);
        } else if (type == kTypeInt && sqlite3_column_type(select, 2) == SQLITE_INTEGER &&
                   sqlite3_column_int64(select, 2) >= INT_MIN && sqlite3_column_int64(select, 2) <= INT_MAX) {
            mValues[key] = static_cast<int>(sqlite3_column_int64(select, 2));
        } else {
            ++unreadable; // left in the file untouched
        }
    }
    if (rc != SQLITE_DONE) reason = sqlite3_errmsg(mDb);
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        mValues.clear();
        return false;
    }
    if (unreadable > 0)
        Log::Warning("Settings file " + mPath + ": ignored " + std::to_string(unreadable) + " unreadable entries");
    return true;
}

bool SqliteSettings::StartSyncer(const Options& options, std::string& reason) {
    auto syncer = std::make_unique<Syncer>();
    syncer->Interval = options.SyncInterval;
    syncer->LastSync = std::chrono::steady_clock::now(); // the file was just checked and is whole
    int rc = sqlite3_open_v2(mPath.c_str(), &syncer->Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(syncer->Db, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0", nullptr, nullptr,
                          nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(syncer->Db, kJournalSizeLimit, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(syncer->Db, kBusyTimeoutMs);
    if (rc != SQLITE_OK) {
        reason = std::string("second connection: ") + (syncer->Db ? sqlite3_errmsg(syncer->Db) : sqlite3_errstr(rc));
        syncer->Shutdown();
        return false;
    }
    syncer->Thread = std::thread([s = syncer.get()] { s->Loop(); });
    mSyncer = std::move(syncer);
    return true;
}

SqliteSettings::~SqliteSettings() {
    if (mSyncer) {
        mSyncer->Shutdown();
        SyncToDisk(false);
    }
    Close();
}

void SqliteSettings::Close() {
    for (sqlite3_stmt** statement : {&mBegin, &mCommit, &mRollback, &mUpsert, &mDelete, &mDeleteAll}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (mDb) sqlite3_close_v2(mDb);
    mDb = nullptr;
}

bool SqliteSettings::HasKey(const std::string& key) const { return mValues.count(key) != 0; }

std::string SqliteSettings::GetString(const std::string& key, const std::string& fallback) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return fallback;
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

int SqliteSettings::GetInt(const std::string& key, int fallback) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return fallback;
    if (const auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

// A key that is not pending holds in memory exactly what is committed, so setting it to
// the same value needs no write.
void SqliteSettings::SetString(const std::string& key, const std::string& value) {
    auto it = mValues.find(key);
    if (it != mValues.end()) {
        auto* current = std::get_if<std::string>(&it->second);
        if (current && *current == value) return;
        it->second = value;
    } else {
        mValues.emplace(key, value);
    }
    MarkDirty(key);
}

void SqliteSettings::SetInt(const std::string& key, int value) {
    auto it = mValues.find(key);
    if (it != mValues.end()) {
        auto* current = std::get_if<int>(&it->second);
        if (current && *current == value) return;
        it->second = value;
    } else {
        mValues.emplace(key, value);
    }
    MarkDirty(key);
}

void SqliteSettings::DeleteKey(const std::string& key) {
    mValues.erase(key);
    MarkDirty(key);
}

void SqliteSettings::DeleteAll() {
    mValues.clear();
    mDirty.clear();
    mClearPending = true;
}

void SqliteSettings::MarkDirty(const std::string& key) { mDirty.insert(key); }

int SqliteSettings::PendingCount() const { return static_cast<int>(mDirty.size()) + (mClearPending ? 1 : 0); }

bool SqliteSettings::Save() {
    if (mDirty.empty() && !mClearPending) return true;
    if (mReadOnly) {
        Log::Error("Could not save settings to " + mPath + " (opened for reading only)");
        return false;
    }
    std::string error;
    if (!WritePending(error)) {
        if (!sqlite3_get_autocommit(mDb)) {
            std::string ignored;
            Run(mDb, mRollback, ignored);
        }
        Log::Error("Could not save settings to " + mPath + " (" + error + ")");
        return false;
    }
    mDirty.clear();
    mClearPending = false;
    mSyncer->NoteCommit();
    return true;
}

bool SqliteSettings::WritePending(std::string& error) {
    if (!Run(mDb, mBegin, error)) return false;
    if (mClearPending && !Run(mDb, mDeleteAll, error)) return false;
    for (const std::string& key : mDirty) {
        auto it = mValues.find(key);
        if (it == mValues.end()) {
            BindText(mDelete, 1, key);
            if (!Run(mDb, mDelete, error)) return false;
            continue;
        }
        BindText(mUpsert, 1, key);
        if (const auto* s = std::get_if<std::string>(&it->second)) {
            sqlite3_bind_text(mUpsert, 2, kTypeString, -1, SQLITE_STATIC);
            BindText(mUpsert, 3, *s);
        } else {
            sqlite3_bind_text(mUpsert, 2, kTypeInt, -1, SQLITE_STATIC);
            sqlite3_bind_int(mUpsert, 3, std::get<int>(it->second));
        }
        if (!Run(mDb, mUpsert, error)) return false;
    }
    return Run(mDb, mCommit, error);
}

void SqliteSettings::Flush() { SyncToDisk(true); }

void SqliteSettings::SyncToDisk(bool moreSaves) {
    if (!mSyncer || !mDb) return;
    std::string error;
    if (!mSyncer->SyncNow(mDb, moreSaves, error))
        Log::Error("Could not sync settings file " + mPath + " to disk (" + error + ")");
}

std::vector<std::string> SqliteSettings::UnsavedKeys() const {
    std::set<std::string> keys = mDirty;
    if (mClearPending)
        for (const auto& entry : mValues) keys.insert(entry.first);
    return {keys.begin(), keys.end()};
}

std::vector<Settings::Entry> SqliteSettings::All() const {
    std::vector<Entry> out;
    out.reserve(mValues.size());
    for (const auto& [key, value] : mValues) out.push_back({key, value});
    return out;
}

} // namespace engine
