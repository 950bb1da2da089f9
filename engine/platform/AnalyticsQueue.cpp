/*
 * Keeps undelivered events in a SQLite file until a delivery confirms them. Opening checks the
 * file, replaces a damaged one once, then prepares the statements that the later calls reuse.
 * Append writes an event, trims the table to its bound and adds to the dropped count in one
 * transaction; Peek reads a batch and that count as one snapshot; Remove takes both off again
 * after delivery. Write transactions begin IMMEDIATE, so a second connection to the same file
 * waits at the start instead of failing halfway. A statement must be reset after use, or it holds
 * its transaction's locks.
 */
#include "engine/platform/AnalyticsQueue.h"

#include <sqlite3.h>
#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/DamagedDatabase.h"
#include "engine/platform/DataDirectory.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// `seq` only grows (AUTOINCREMENT), even after the table ran empty: a batch being delivered
// names its events by their range of numbers, which no later event can take.
constexpr const char* kCreateTables =
    "CREATE TABLE IF NOT EXISTS events ("
    " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    " id TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " level INTEGER NOT NULL,"
    " time_ms INTEGER NOT NULL,"
    " session TEXT NOT NULL,"
    " version TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS meta ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL"
    ") WITHOUT ROWID;";
constexpr const char* kInsert =
    "INSERT INTO events (id, name, level, time_ms, session, version) VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
constexpr const char* kCount = "SELECT count(*) FROM events";
constexpr const char* kDropOldest = "DELETE FROM events WHERE seq IN (SELECT seq FROM events ORDER BY seq LIMIT ?1)";
// A negative ?1 subtracts. The max keeps the count from falling below zero, both when the row is
// first made and when it is updated.
constexpr const char* kAddDropped =
    "INSERT INTO meta (key, value) VALUES ('dropped', max(0, ?1))"
    " ON CONFLICT (key) DO UPDATE SET value = max(0, value + ?1)";
constexpr const char* kSelect =
    "SELECT seq, id, name, level, time_ms, session, version FROM events ORDER BY seq LIMIT ?1";
constexpr const char* kReadDropped = "SELECT value FROM meta WHERE key = 'dropped'";
constexpr const char* kDeleteRange = "DELETE FROM events WHERE seq BETWEEN ?1 AND ?2";

// The uploader's connection writes only briefly; a backup tool may hold the file a while.
constexpr int kBusyTimeoutMs = 1000;
constexpr const char* kWriteLayoutVersion = "PRAGMA user_version=1";

// Runs a statement that needs no result row read. The message is taken before the reset, while it
// still describes this step. Clearing the bindings matters because BindText leaves pointers to the
// caller's strings in the statement.
bool Step(sqlite3* db, sqlite3_stmt* statement, std::string& error) {
    const int rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) error = sqlite3_errmsg(db);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

// SQLITE_STATIC makes SQLite keep the pointer and not copy the text, so the string must outlive
// the step and stay unchanged until the bindings are cleared or the statement is finalized.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The text is fetched before its size, so the byte count is that of the UTF-8 form. NULL becomes
// an empty string, and embedded zero bytes survive because the length is explicit.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// Rolls back what a failed write started, so the connection is ready for the next one.
void RollBack(sqlite3* db) {
    // Autocommit is off only while a transaction is open. A failed BEGIN, or an error after which
    // SQLite rolled back by itself, leaves nothing to undo here.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace

std::string AnalyticsQueue::NewId() {
    unsigned char bytes[16];
    std::size_t got = 0;
    // getrandom may return fewer bytes than asked, so the loop continues from what it has. An
    // interrupted call is tried again; another error leaves the loop with the array unfinished.
    while (got < sizeof bytes) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            break;
        }
    }
    if (got < sizeof bytes) { // no getrandom (old kernel): the library's source of the same kind
        std::random_device device;
        for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
    }
    // The mask keeps the low four bits and the top four become 4: 0xAB turns into 0x4B. Byte 8
    // keeps its low six bits: 0xFF turns into 0xBF. That leaves 122 random bits.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4: random
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    constexpr const char* kHex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits, 36
        // characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += kHex[bytes[i] >> 4];
        id += kHex[bytes[i] & 15];
    }
    return id;
}

std::unique_ptr<AnalyticsQueue> AnalyticsQueue::Open(const std::string& directory) { return Open(directory, {}); }

// Only a Damaged result leads to a second try, and only one: if the new file does not open either,
// the caller gets nullptr. A file that merely failed to open stays where it is.
std::unique_ptr<AnalyticsQueue> AnalyticsQueue::Open(const std::string& directory, const Options& options) {
    std::string error;
    if (!DataDirectory::Create(directory, error)) {
        Log::Error("Cannot open the analytics queue: " + error);
        return nullptr;
    }
    std::unique_ptr<AnalyticsQueue> queue(new AnalyticsQueue());
    queue->mPath = (fs::path(directory) / FileName).string();
    queue->mOptions = options;
    // A bound of zero or less would make each Append delete the event it had just inserted.
    queue->mOptions.MaxEvents = std::max(1, options.MaxEvents);
    std::string reason;
    OpenResult result = queue->OpenFile(reason);
    if (result == OpenResult::Damaged) {
        // The connection is given up before the file is renamed, and the handles are null again
        // for the second OpenFile.
        queue->Close();
        std::string aside;
        std::string moveError;
        if (!MoveDamagedDatabaseAside(queue->mPath, aside, moveError)) {
            Log::Error("Analytics queue " + queue->mPath + " is unreadable (" + reason + ") and cannot be moved aside (" +
                       moveError + ")");
            return nullptr;
        }
        Log::Warning("Analytics queue " + queue->mPath + " was unreadable (" + reason + "); moved to " + aside +
                     ", starting a new queue");
        result = queue->OpenFile(reason);
    }
    if (result != OpenResult::Ok) {
        Log::Error("Cannot open the analytics queue " + queue->mPath + " (" + reason + ")");
        return nullptr;
    }
    return queue;
}

// Leaves the connection and statements opened so far in place on failure; Close, called by Open or
// the destructor, releases them.
AnalyticsQueue::OpenResult AnalyticsQueue::OpenFile(std::string& reason) {
    const auto fail = [&](int rc) { return FailedDatabaseCall(mDb, rc, reason); };
    if (const OpenResult opened = OpenDatabaseFile(mPath, mDb, reason); opened != OpenResult::Ok) return opened;
    sqlite3_busy_timeout(mDb, kBusyTimeoutMs);

    // The first read tells a damaged file from a healthy one before anything is written.
    sqlite3_stmt* statement = nullptr;
    // quick_check answers a healthy file with the single row "ok". Otherwise its rows describe the
    // problems, and joined together they become the reason in the log.
    int rc = sqlite3_prepare_v2(mDb, "PRAGMA quick_check", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    std::string check;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) check += ColumnText(statement, 0);
    // Finalized before rc is examined, so the early returns below leave no statement behind.
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return fail(rc);
    if (check != "ok") {
        reason = check;
        return OpenResult::Damaged;
    }

    // Commits go to the WAL without an fsync. SQLite does not checkpoint inside the game's
    // commits; the uploader's connection does it after a delivery, and the last connection
    // to close does it at quit.
    rc = sqlite3_exec(mDb, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0", nullptr,
                      nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // IF NOT EXISTS leaves an existing table as it is, even with other columns. Such a mismatch
    // shows up only when the statements below are prepared against it.
    rc = sqlite3_exec(mDb, kCreateTables, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(mDb, kWriteLayoutVersion, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&mInsert, kInsert},         {&mCount, kCount},           {&mDropOldest, kDropOldest},
        {&mAddDropped, kAddDropped}, {&mSelect, kSelect},         {&mReadDropped, kReadDropped},
        {&mDeleteRange, kDeleteRange},
    };
    for (const auto& [target, sql] : statements) {
        // PERSISTENT tells SQLite that the statement will be kept for long. On failure the target
        // is set to null, which Close accepts.
        rc = sqlite3_prepare_v3(mDb, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr);
        // A table of another layout under our name reads as a damaged queue.
        if (rc == SQLITE_ERROR) {
            reason = std::string("unexpected table layout: ") + sqlite3_errmsg(mDb);
            return OpenResult::Damaged;
        }
        if (rc != SQLITE_OK) return fail(rc);
    }
    if (!ReadInstallId(reason)) return OpenResult::Failed;
    return OpenResult::Ok;
}

// The install id is made by whichever connection finds none, inside one transaction, so
// two connections opening a new file at once still agree on it.
bool AnalyticsQueue::ReadInstallId(std::string& reason) {
    // IMMEDIATE takes the write lock before the read. A second connection waits here, up to the
    // busy timeout, and then finds the id that the first one committed.
    if (!Exec("BEGIN IMMEDIATE", reason)) return false;
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(mDb, "SELECT value FROM meta WHERE key = 'install_id'", -1, &statement, nullptr) ==
              SQLITE_OK;
    if (ok && sqlite3_step(statement) == SQLITE_ROW) mInstallId = ColumnText(statement, 0);
    sqlite3_finalize(statement);
    if (ok && mInstallId.empty()) {
        mInstallId = NewId();
        // REPLACE, because a row holding an empty value is treated like a missing one and would
        // otherwise collide on the key.
        ok = sqlite3_prepare_v2(mDb, "INSERT OR REPLACE INTO meta (key, value) VALUES ('install_id', ?1)", -1,
                                &statement, nullptr) == SQLITE_OK;
        if (ok) {
            BindText(statement, 1, mInstallId);
            ok = sqlite3_step(statement) == SQLITE_DONE;
        }
        sqlite3_finalize(statement);
    }
    if (ok) ok = Exec("COMMIT", reason);
    else reason = sqlite3_errmsg(mDb);
    // The reason is already stored at this point; rolling back first could replace SQLite's
    // message.
    if (!ok) RollBack(mDb);
    return ok;
}

bool AnalyticsQueue::Exec(const char* sql, std::string& error) {
    if (sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = sqlite3_errmsg(mDb);
    return false;
}

AnalyticsQueue::~AnalyticsQueue() { Close(); }

// Works on a half-opened object too, since finalizing a null statement does nothing. The pointers
// are nulled so that Open can call OpenFile again and the destructor can run Close a second time.
void AnalyticsQueue::Close() {
    for (sqlite3_stmt** statement :
         {&mInsert, &mCount, &mDropOldest, &mAddDropped, &mSelect, &mReadDropped, &mDeleteRange}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (mDb) sqlite3_close_v2(mDb);
    mDb = nullptr;
}

bool AnalyticsQueue::Append(const QueuedEvent& event, std::string& error) {
    // Returns false from the middle of the transaction at the first error; the rollback after the
    // call then undoes the insert, the trimming and the count together.
    auto write = [&] {
        if (!Exec("BEGIN IMMEDIATE", error)) return false;
        BindText(mInsert, 1, event.Id);
        BindText(mInsert, 2, event.Name);
        sqlite3_bind_int(mInsert, 3, event.LevelNumber);
        sqlite3_bind_int64(mInsert, 4, event.TimeMs);
        BindText(mInsert, 5, event.Session);
        BindText(mInsert, 6, event.Version);
        if (!Step(mDb, mInsert, error)) return false;
        // Counted inside the transaction, so the new event is included. With a bound of 5000 and
        // 5001 rows the excess is 1 and the oldest row goes.
        if (sqlite3_step(mCount) != SQLITE_ROW) {
            error = sqlite3_errmsg(mDb);
            sqlite3_reset(mCount);
            return false;
        }
        const std::int64_t count = sqlite3_column_int64(mCount, 0);
        sqlite3_reset(mCount);
        const std::int64_t excess = std::max<std::int64_t>(0, count - mOptions.MaxEvents);
        if (excess > 0) {
            sqlite3_bind_int64(mDropOldest, 1, excess);
            if (!Step(mDb, mDropOldest, error)) return false;
        }
        // Events refused earlier join the count here. After two refused appends, a third that also
        // pushes one event out adds 1 + 2 = 3.
        if (excess + mLost > 0) {
            sqlite3_bind_int64(mAddDropped, 1, excess + mLost);
            if (!Step(mDb, mAddDropped, error)) return false;
        }
        return Exec("COMMIT", error);
    };
    if (write()) {
        // Cleared only after the commit; if the write fails, the losses stay counted for the next
        // attempt.
        mLost = 0;
        return true;
    }
    RollBack(mDb);
    // Held in memory only, as the disk just refused a write. These losses go unreported if the
    // object is destroyed before another append succeeds.
    ++mLost;
    return false;
}

bool AnalyticsQueue::Peek(int limit, Batch& out, std::string& error) {
    out = {};
    // One read transaction: the events and the dropped count are of the same moment.
    if (!Exec("BEGIN", error)) return false;
    // SQLite reads a negative LIMIT as no limit at all, so the value is raised to at least 1.
    sqlite3_bind_int(mSelect, 1, std::max(1, limit));
    int rc;
    while ((rc = sqlite3_step(mSelect)) == SQLITE_ROW) {
        QueuedEvent e;
        e.Sequence = sqlite3_column_int64(mSelect, 0);
        e.Id = ColumnText(mSelect, 1);
        e.Name = ColumnText(mSelect, 2);
        e.LevelNumber = sqlite3_column_int(mSelect, 3);
        e.TimeMs = sqlite3_column_int64(mSelect, 4);
        e.Session = ColumnText(mSelect, 5);
        e.Version = ColumnText(mSelect, 6);
        out.Events.push_back(std::move(e));
    }
    bool ok = rc == SQLITE_DONE;
    if (!ok) error = sqlite3_errmsg(mDb);
    // A select left unfinished would keep its snapshot in use past the COMMIT, so it is reset on
    // success and on error alike.
    sqlite3_reset(mSelect);
    sqlite3_clear_bindings(mSelect);
    if (ok) {
        rc = sqlite3_step(mReadDropped);
        // No row means that nothing was ever dropped, and the count keeps its default of 0.
        if (rc == SQLITE_ROW) out.Dropped = sqlite3_column_int64(mReadDropped, 0);
        ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
        if (!ok) error = sqlite3_errmsg(mDb);
        sqlite3_reset(mReadDropped);
    }
    if (ok) ok = Exec("COMMIT", error);
    if (!ok) {
        RollBack(mDb);
        // A caller never sees part of a batch after an error, so it cannot send events without
        // their matching dropped count.
        out = {};
    }
    return ok;
}

bool AnalyticsQueue::Remove(const Batch& sent, std::string& error) {
    if (sent.Events.empty() && sent.Dropped == 0) return true;
    auto write = [&] {
        if (!Exec("BEGIN IMMEDIATE", error)) return false;
        std::int64_t removed = 0;
        if (!sent.Events.empty()) {
            // The first and last numbers are enough because Peek reads from the oldest event
            // upwards without skipping any. A batch with events picked out of it would delete rows
            // that were not sent.
            sqlite3_bind_int64(mDeleteRange, 1, sent.Events.front().Sequence);
            sqlite3_bind_int64(mDeleteRange, 2, sent.Events.back().Sequence);
            if (!Step(mDb, mDeleteRange, error)) return false;
            removed = sqlite3_changes64(mDb);
        }
        // Events of the batch already gone were dropped by the bound after the batch was read.
        const std::int64_t delivered = sent.Dropped + static_cast<std::int64_t>(sent.Events.size()) - removed;
        // Say 100 events went out with a dropped count of 3, and the bound discarded 10 of them
        // meanwhile. The stored count is 13 and 90 rows are removed, so 3 + 100 - 90 = 13 is
        // subtracted and 0 remains.
        if (delivered > 0) {
            sqlite3_bind_int64(mAddDropped, 1, -delivered);
            if (!Step(mDb, mAddDropped, error)) return false;
        }
        return Exec("COMMIT", error);
    };
    if (write()) return true;
    RollBack(mDb);
    return false;
}

void AnalyticsQueue::Checkpoint() {
    int logFrames = -1;
    int copiedFrames = -1;
    // PASSIVE copies what it can without waiting for readers or writers. The frame counts tell
    // whether the whole log was copied; a partial copy leaves the rest for a later checkpoint.
    const int rc = sqlite3_wal_checkpoint_v2(mDb, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    // The first write after a complete checkpoint starts the WAL over and syncs its new
    // header; this connection makes that write, so the game's next event does not wait for it.
    if (rc == SQLITE_OK && logFrames > 0 && copiedFrames == logFrames)
        sqlite3_exec(mDb, kWriteLayoutVersion, nullptr, nullptr, nullptr);
}

// Counts the rows afresh on each call, outside an explicit transaction, so the other connection
// may change the number right after.
int AnalyticsQueue::Count() {
    int count = -1;
    if (sqlite3_step(mCount) == SQLITE_ROW) count = sqlite3_column_int(mCount, 0);
    sqlite3_reset(mCount);
    return count;
}

std::int64_t AnalyticsQueue::Dropped() {
    std::int64_t dropped = -1;
    const int rc = sqlite3_step(mReadDropped);
    if (rc == SQLITE_ROW) dropped = sqlite3_column_int64(mReadDropped, 0);
    // A missing row is a valid zero; other results leave -1 to mark a failed read.
    if (rc == SQLITE_DONE) dropped = 0;
    sqlite3_reset(mReadDropped);
    return dropped;
}

} // namespace engine
