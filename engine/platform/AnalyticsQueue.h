#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DamagedDatabase.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One analytics event as it waits for delivery.
struct QueuedEvent {
    std::int64_t Sequence = 0; // order of recording; set by the queue
    std::string Id;            // unique per event, so a receiver can drop a resent copy
    std::string Name;          // "level_started", "haptick_enabled", ...
    int LevelNumber = 0;
    std::int64_t TimeMs = 0;   // when it happened, milliseconds since 1970-01-01 UTC
    std::string Session;       // the launch that recorded it
    std::string Version;       // the game's version then
    bool operator==(const QueuedEvent&) const = default;
};

// The analytics events not yet delivered, kept in `analytics.db` in the player's data
// directory beside the stored settings (its own file, its own connections).
//
// Every Append is one committed transaction (WAL journal, synchronous=NORMAL): once it
// returns, the event survives a crash or kill of the game, and the game's thread does not
// wait on an fsync for it. The queue holds at most Options::MaxEvents events; past that the
// oldest go first, and how many went is kept in the file until a delivery reports it.
//
// One object is one connection and belongs to one thread. The game records on its own
// object; the uploader opens a second one on the same file for its thread. The file also
// holds the install id: a random id made once per data directory, the same for every
// connection (no personal data in it).
class AnalyticsQueue {
public:
    static constexpr const char* FileName = "analytics.db";

    struct Options {
        int MaxEvents = 5000;
    };

    struct Batch {
        std::vector<QueuedEvent> Events; // oldest first
        std::int64_t Dropped = 0;        // events the bound discarded, not yet reported
    };

    // Opens `directory`/analytics.db, creating the directory and the file when missing. A
    // file that is not a readable queue is moved aside to `analytics.db.corrupt-<UTC
    // yyyymmdd-hhmmss>` (one warning line) and a new queue is started. Returns nullptr with one
    // error line when the queue cannot be opened for writing.
    static std::unique_ptr<AnalyticsQueue> Open(const std::string& directory);
    static std::unique_ptr<AnalyticsQueue> Open(const std::string& directory, const Options& options);

    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    // Adds `event` (its Sequence is ignored) as the newest, dropping the oldest past the
    // bound. False with `error` when the disk refused; the event is then lost and counted
    // as dropped with the next event the disk takes.
    bool Append(const QueuedEvent& event, std::string& error);

    // The oldest `limit` events and the count of dropped ones. False with `error` when the
    // file could not be read.
    bool Peek(int limit, Batch& out, std::string& error);
    // Removes the events of `sent` (a batch from Peek that was delivered) and takes its
    // dropped count off the stored one. Events of the batch that the bound dropped in the
    // meantime were delivered all the same and no longer count as dropped.
    bool Remove(const Batch& sent, std::string& error);
    // Copies the journal into the database file when nobody is reading (never waits). For
    // the uploader's connection, after a delivery.
    void Checkpoint();

    // Number of events waiting, and the stored dropped count (-1 when unreadable).
    int Count();
    std::int64_t Dropped();

    const std::string& InstallId() const { return mInstallId; }
    const std::string& Path() const { return mPath; }

    // A new random id of 128 bits from the system's random source, written as a UUID
    // (version 4): "1b4e28ba-2fa1-4d2b-883f-0016d3cca427".
    static std::string NewId();

private:
    using OpenResult = DatabaseOpen;

    AnalyticsQueue() = default;
    OpenResult OpenFile(std::string& reason);
    bool ReadInstallId(std::string& reason);
    bool Exec(const char* sql, std::string& error);
    void Close();

    std::string mPath;
    Options mOptions;
    sqlite3* mDb = nullptr;
    sqlite3_stmt* mInsert = nullptr;
    sqlite3_stmt* mCount = nullptr;
    sqlite3_stmt* mDropOldest = nullptr;
    sqlite3_stmt* mAddDropped = nullptr;
    sqlite3_stmt* mSelect = nullptr;
    sqlite3_stmt* mReadDropped = nullptr;
    sqlite3_stmt* mDeleteRange = nullptr;
    std::string mInstallId;
    // Events the disk refused since the last append it took.
    std::int64_t mLost = 0;
};

} // namespace engine
