/*
 * Exercises SqliteSettings on real files: what survives reopening, what a save commits, how a
 * failed save behaves, and what happens to damaged or unusable stores. Many tests write in an
 * inner block, let the store close at its end and open the directory again, so the answers come
 * from disk and not from memory. A change is pending until Save, a saved one sits in the WAL, and
 * Flush or the background sync carries it into settings.db. Tests that depend on this last step
 * set SyncInterval to control when it happens. The failure tests also expect exactly one error
 * line.
 */
#include "engine/platform/SqliteSettings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "tests/engine/platform/TestDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::Settings;
using engine::SqliteSettings;

// GoogleTest's fatal assertions work only in functions returning void, so this one uses EXPECT and
// still returns null on failure. Callers need their own ASSERT_TRUE before using the result.
std::unique_ptr<SqliteSettings> OpenOrFail(const std::string& dir) {
    auto settings = SqliteSettings::Open(dir);
    EXPECT_NE(settings, nullptr) << dir;
    return settings;
}

// A save of the player record as the game writes it: a few kilobytes of JSON.
std::string PlayerJson(int coins) {
    std::string json = "{\"Name\":\"\",\"LevelNumber\":7,\"CoinCount\":" + std::to_string(coins) + ",\"Players\":[";
    for (int i = 0; i < 20; ++i) json += "{\"Id\":" + std::to_string(i) + ",\"State\":\"Purchase\"},";
    json += "{}]}";
    return json;
}

// ---------------------------------------------------------------------------------------
// Values and types across reopen

TEST(SqliteSettings, ValuesAndTypesSurviveReopen) {
    TestDirectory dir;
    // SQLite pages hold at most 65536 bytes, so a value of 200000 bytes has to span several of
    // them.
    const std::string big(200000, 'x');
    {
        auto settings = OpenOrFail(dir.Path());
        ASSERT_TRUE(settings);
        settings->SetString("PlayerData", PlayerJson(150));
        // SQLite turns such text into a number when a column has integer or numeric affinity; the
        // reads after reopening would then find an integer.
        settings->SetString("LooksLikeNumber", "42");
        settings->SetString("Empty", "");
        settings->SetString("Big", big);
        settings->SetString("Unicode", "Grüße ✈ 空港 \xF0\x9F\x9B\x84");
        settings->SetInt("SoundState", 0);
        settings->SetInt("Max", INT_MAX);
        settings->SetInt("Min", INT_MIN);
        settings->SetString("ChangesType", "text");
        ASSERT_TRUE(settings->Save());
        // The key is already stored as text, so this second save has to replace the type along
        // with the value.
        settings->SetInt("ChangesType", 5);
        ASSERT_TRUE(settings->Save());
    }
    auto settings = OpenOrFail(dir.Path());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->GetString("PlayerData"), PlayerJson(150));
    EXPECT_EQ(settings->GetString("LooksLikeNumber"), "42");
    EXPECT_EQ(settings->GetInt("LooksLikeNumber", -1), -1) << "a string must stay a string";
    EXPECT_TRUE(settings->HasKey("Empty"));
    EXPECT_EQ(settings->GetString("Empty", "fallback"), "");
    EXPECT_EQ(settings->GetString("Big"), big);
    EXPECT_EQ(settings->GetString("Unicode"), "Grüße ✈ 空港 \xF0\x9F\x9B\x84");
    EXPECT_EQ(settings->GetInt("SoundState", 1), 0);
    EXPECT_EQ(settings->GetString("SoundState", "fallback"), "fallback") << "an integer must stay an integer";
    EXPECT_EQ(settings->GetInt("Max"), INT_MAX);
    EXPECT_EQ(settings->GetInt("Min"), INT_MIN);
    EXPECT_EQ(settings->GetInt("ChangesType"), 5);
    // Nine different keys were set. ChangesType was saved twice and must still count once.
    EXPECT_EQ(settings->All().size(), 9u);
}

// Keys are case-sensitive and ordered by their bytes: "C" (0x43) comes before "a" (0x61), which
// comes before "b". The store that was written to and a reopened one must agree on this.
TEST(SqliteSettings, HasKeyAndAllSortedByKey) {
    TestDirectory dir;
    auto settings = OpenOrFail(dir.Path());
    ASSERT_TRUE(settings);
    settings->SetString("b", "2");
    settings->SetInt("a", 1);
    settings->SetString("C", "3");
    settings->SetInt("aa", 4);
    EXPECT_TRUE(settings->HasKey("aa"));
    EXPECT_FALSE(settings->HasKey("A"));
    settings->DeleteKey("aa");
    EXPECT_FALSE(settings->HasKey("aa"));
    ASSERT_TRUE(settings->Save());

    auto reopened = OpenOrFail(dir.Path());
    ASSERT_TRUE(reopened);
    // The casts give both pointers the same type, which the braced list needs, and the checks then
    // run through the Settings interface.
    for (const Settings* s : {static_cast<Settings*>(settings.get()), static_cast<Settings*>(reopened.get())}) {
        auto all = s->All();
        ASSERT_EQ(all.size(), 3u);
        EXPECT_EQ(all[0].Key, "C");
        EXPECT_EQ(all[1].Key, "a");
        EXPECT_EQ(std::get<int>(all[1].Val), 1);
        EXPECT_EQ(all[2].Key, "b");
        EXPECT_EQ(std::get<std::string>(all[2].Val), "2");
    }
}

// ---------------------------------------------------------------------------------------
// What Save commits, and what it does not

TEST(SqliteSettings, ChangesWithoutSaveAreLostOnReopen) {
    TestDirectory dir;
    {
        auto settings = OpenOrFail(dir.Path());
        ASSERT_TRUE(settings);
        settings->SetString("PlayerData", PlayerJson(10));
        settings->SetInt("SoundState", 1);
        ASSERT_TRUE(settings->Save());
        settings->SetString("PlayerData", PlayerJson(20));
        settings->SetInt("VibrationState", 0);
        settings->DeleteKey("SoundState");
        // One changed value, one new key and one deletion: a pending delete counts just as a set
        // does.
        EXPECT_EQ(settings->PendingCount(), 3);
        settings->Flush(); // syncs what is committed, never what is pending
    }
    auto settings = OpenOrFail(dir.Path());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->GetString("PlayerData"), PlayerJson(10));
    EXPECT_EQ(settings->GetInt("SoundState"), 1);
    EXPECT_FALSE(settings->HasKey("VibrationState"));
}

TEST(SqliteSettings, DeleteKeyAndDeleteAllPersistOnlyAfterSave) {
    TestDirectory dir;
    // Every block below closes its store before the next one opens, so each sees only what earlier
    // blocks saved.
    auto reopen = [&] { return SqliteSettings::Open(dir.Path()); };
    {
        auto settings = reopen();
        ASSERT_TRUE(settings);
        settings->SetString("PlayerData", "{}");
        settings->SetString("AreaData", "{}");
        settings->SetInt("SoundState", 1);
        ASSERT_TRUE(settings->Save());
        settings->DeleteKey("AreaData");
    }
    {
        auto settings = reopen();
        ASSERT_TRUE(settings);
        EXPECT_TRUE(settings->HasKey("AreaData")) << "the delete was never saved";
        settings->DeleteKey("AreaData");
        ASSERT_TRUE(settings->Save());
    }
    {
        auto settings = reopen();
        ASSERT_TRUE(settings);
        EXPECT_FALSE(settings->HasKey("AreaData"));
        EXPECT_TRUE(settings->HasKey("PlayerData"));
        // Left pending on purpose: the block ends without a Save, and the next one must still find
        // both keys.
        settings->DeleteAll();
    }
    {
        auto settings = reopen();
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->All().size(), 2u) << "DeleteAll was never saved";
        // Starting over: everything goes, then the game writes its first-launch values,
        // one of them equal to what was stored before.
        settings->DeleteAll();
        // The file still holds SoundState = 1 from the first block. If this write were skipped
        // because the value looks unchanged, the pending DeleteAll would remove the row and only
        // Fresh would remain.
        settings->SetInt("SoundState", 1);
        settings->SetString("Fresh", "yes");
        ASSERT_TRUE(settings->Save());
    }
    auto settings = reopen();
    ASSERT_TRUE(settings);
    auto all = settings->All();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Key, "Fresh");
    EXPECT_EQ(all[1].Key, "SoundState");
    EXPECT_EQ(std::get<int>(all[1].Val), 1);
}

// Keys and values are bound as parameters: whatever text they hold is stored as it is and
// cannot change the statements run on the file.
TEST(SqliteSettings, HostileKeysAndValuesRoundTrip) {
    // Each string serves as a key and also as part of its own value. The last one is empty, so an
    // empty key has to be stored and found like the others.
    const std::string hostile[] = {
        "'",
        "\"",
        "'; DROP TABLE settings; --",
        "Robert'); DELETE FROM settings; --",
        "a key with spaces",
        ";;;",
        "%s %n %d",
        "back\\slash",
        "line\nbreak\ttab",
        "?1 ?2 :name @name $name",
        "\xE2\x80\x8Bzero\xE2\x80\x8Bwidth",
        "",
    };
    TestDirectory dir;
    {
        auto settings = OpenOrFail(dir.Path());
        ASSERT_TRUE(settings);
        settings->SetString("sentinel", "still here");
        for (const auto& key : hostile) settings->SetString(key, "value of " + key + " ' \" ; DROP TABLE settings;");
        ASSERT_TRUE(settings->Save());
        // Deleting absent keys must neither fail nor touch other rows. The added quote would end a
        // quoted literal early if keys were pasted into the SQL text; the count after reopening
        // shows whether any row went missing.
        for (const auto& key : hostile) settings->DeleteKey(key + "'x"); // near misses, none stored
        ASSERT_TRUE(settings->Save());
    }
    auto settings = OpenOrFail(dir.Path());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->GetString("sentinel"), "still here");
    // Twelve hostile keys and the sentinel make 13 rows.
    EXPECT_EQ(settings->All().size(), std::size(hostile) + 1);
    for (const auto& key : hostile) {
        EXPECT_TRUE(settings->HasKey(key)) << "[" << key << "]";
        EXPECT_EQ(settings->GetString(key), "value of " + key + " ' \" ; DROP TABLE settings;");
    }
}

// ---------------------------------------------------------------------------------------
// Failures while saving: the disk fills up halfway through a save

// Files of this process cannot grow past `bytes` while alive: writes beyond fail as on a
// full disk.
class FileSizeLimit {
public:
    // The signal has to be ignored before the limit takes effect: SIGXFSZ ends the process by
    // default, and only when it is ignored does the write return an error to SQLite. Lowering just
    // the soft limit allows the destructor to raise it again without privileges. The limit covers
    // the whole process, so an instance should live no longer than the save it is meant to break.
    explicit FileSizeLimit(rlim_t bytes) {
        mOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &mOld);
        rlimit limit = mOld;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    // Undone in reverse order. With the old handler back while the limit still held, a large write
    // could end the process.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &mOld);
        std::signal(SIGXFSZ, mOldHandler);
    }

private:
    // Keeps both the soft and the hard limit, so restoring puts back exactly what was there.
    rlimit mOld{};
    void (*mOldHandler)(int) = nullptr;
};

TEST(SqliteSettings, FailedSaveWritesNothingAndRetries) {
    TestDirectory dir;
    SqliteSettings::Options quiet;
    quiet.SyncInterval = std::chrono::hours(1); // no background write during the test
    auto settings = SqliteSettings::Open(dir.Path(), quiet);
    ASSERT_TRUE(settings);
    settings->SetString("Before", "kept");
    ASSERT_TRUE(settings->Save());

    settings->SetInt("Small", 1);
    settings->DeleteKey("Before");
    // 2 << 20 is 2097152 bytes, eight times the 262144 the limit below allows, so this save cannot
    // fit. Together with the small value and the deletion it makes one save of three kinds of
    // change, which must succeed or fail as a whole.
    settings->SetString("Huge", std::string(2 << 20, 'h'));
    {
        FileSizeLimit diskFull(256 * 1024);
        LogCapture log;
        EXPECT_FALSE(settings->Save());
        ASSERT_EQ(log.Errors().size(), 1u);
        // The message must name the database, so that a log tells which store failed.
        EXPECT_NE(log.Errors()[0].find(settings->Path()), std::string::npos) << log.Errors()[0];
    }
    EXPECT_EQ(settings->PendingCount(), 3) << "the changes stay pending";
    EXPECT_EQ(settings->GetInt("Small"), 1) << "memory keeps the values";
    {
        // A second store on the same directory shows what the file holds, while the first one
        // still has its own values in memory.
        auto other = SqliteSettings::Open(dir.Path(), quiet);
        ASSERT_TRUE(other);
        EXPECT_EQ(other->GetString("Before"), "kept") << "nothing of the failed save reached the file";
        EXPECT_FALSE(other->HasKey("Small"));
        EXPECT_FALSE(other->HasKey("Huge"));
    }

    // The limit ended with the block above, so the same three changes now fit. Nothing is set
    // again in between; the save has to work from what stayed pending.
    ASSERT_TRUE(settings->Save()) << "the next save retries the same changes";
    EXPECT_EQ(settings->PendingCount(), 0);
    // Closed first, so that the reopened store is the only one and reads from disk.
    settings.reset();
    auto reopened = OpenOrFail(dir.Path());
    ASSERT_TRUE(reopened);
    EXPECT_FALSE(reopened->HasKey("Before"));
    EXPECT_EQ(reopened->GetInt("Small"), 1);
    EXPECT_EQ(reopened->GetString("Huge").size(), std::size_t{2 << 20});
}

// ---------------------------------------------------------------------------------------
// Syncing committed saves into the database file

// What a reader of settings.db alone (without its WAL) would find: the state after a power
// cut that lost everything the disk had not synced.
std::string ReadDatabaseFileOnly(const TestDirectory& dir, const std::string& key) {
    // Works on a copy because opening the original directory would also read the WAL, and opening
    // a damaged file moves it aside. Every failure gives a marker in angle brackets, which no JSON
    // value equals, so a caller can tell the cases apart or simply try again.
    TestDirectory copy;
    std::error_code ec;
    fs::copy_file(dir / SqliteSettings::FileName, copy / SqliteSettings::FileName, ec);
    if (ec) return "<no file>";
    LogCapture quiet; // a copy taken during a checkpoint may be torn
    auto settings = SqliteSettings::Open(copy.Path());
    return settings ? settings->GetString(key, "<missing>") : "<unreadable>";
}

TEST(SqliteSettings, FlushWritesCommittedSavesIntoTheDatabaseFile) {
    TestDirectory dir;
    SqliteSettings::Options manual;
    // With an hour between background syncs, the explicit Flush is what moves the save within this
    // test.
    manual.SyncInterval = std::chrono::hours(1);
    auto settings = SqliteSettings::Open(dir.Path(), manual);
    ASSERT_TRUE(settings);
    settings->SetString("PlayerData", PlayerJson(1));
    ASSERT_TRUE(settings->Save());
    // The file opens as a proper store but lacks the key, hence "<missing>" and not
    // "<unreadable>".
    EXPECT_EQ(ReadDatabaseFileOnly(dir, "PlayerData"), "<missing>") << "a save only reaches the WAL";
    settings->Flush();
    EXPECT_EQ(ReadDatabaseFileOnly(dir, "PlayerData"), PlayerJson(1));
}

TEST(SqliteSettings, BackgroundSyncWritesCommittedSavesIntoTheDatabaseFile) {
    TestDirectory dir;
    SqliteSettings::Options fast;
    // Short enough that a sync may fall between two of the saves below, so the copy may show coins
    // 1 or 2 before it shows 3.
    fast.SyncInterval = std::chrono::milliseconds(5);
    auto settings = SqliteSettings::Open(dir.Path(), fast);
    ASSERT_TRUE(settings);
    for (int coins = 1; coins <= 3; ++coins) {
        settings->SetString("PlayerData", PlayerJson(coins));
        ASSERT_TRUE(settings->Save());
    }
    // Wait for the syncer without calling Flush (bounded, so a broken syncer fails the test).
    std::string found;
    // The sleeps add up to at most 500 * 10 ms = 5 seconds, plus the time for the copies. The loop
    // ends as soon as the last save is found; a torn or older copy only costs another attempt.
    for (int attempt = 0; attempt < 500 && found != PlayerJson(3); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        found = ReadDatabaseFileOnly(dir, "PlayerData");
    }
    EXPECT_EQ(found, PlayerJson(3));
}

// ---------------------------------------------------------------------------------------
// Damaged files and directories that cannot be used

struct DamageCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique among the cases.
    const char* Name;
    // Turns the healthy store at `path` into a damaged one.
    void (*Damage)(const std::string& path);
};

// Writes 300 times 50 characters, 15000 bytes. The content matters because SQLite takes an empty
// file for a valid, empty database.
void ReplaceWithText(const std::string& path) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "this is not a database, it is the player's diary. ";
    WriteFile(path, text);
}

// Leaves the first 4096 bytes alone, so the file header stays valid and only the content is bad.
// With SQLite's default page size this range is page two. Its first byte becomes 4096 * 131 % 251
// = 189, which is not one of the b-tree page types 2, 5, 10 and 13.
void OverwriteTablePage(const std::string& path) {
    std::string bytes = ReadFile(path);
    // Keeps the loop within the string; a smaller file has no complete second page to overwrite.
    ASSERT_GE(bytes.size(), 8192u);
    for (std::size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>((i * 131) % 251);
    WriteFile(path, bytes);
}

// The header survives in the first half and still describes the longer file, so a check of the
// header's opening bytes alone would not notice.
void CutInHalf(const std::string& path) {
    std::string bytes = ReadFile(path);
    WriteFile(path, bytes.substr(0, bytes.size() / 2));
}

// A database of another program that happens to have a `settings` table.
void ReplaceWithForeignTable(const std::string& path) {
    // The old file has to go first, because it already has a `settings` table and CREATE TABLE
    // would fail. The result is a sound SQLite database, so it can only be told apart by its
    // columns or other marks of the store, not by an integrity check.
    fs::remove(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE settings (name TEXT, data BLOB); INSERT INTO settings VALUES ('a', 'b')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

class SqliteSettingsDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(SqliteSettingsDamage, DamagedFileIsMovedAsideAndAFreshStoreOpens) {
    TestDirectory dir;
    const std::string path = dir / SqliteSettings::FileName;
    {
        auto settings = OpenOrFail(dir.Path());
        ASSERT_TRUE(settings);
        // A PlayerJson record is at least 626 bytes, so 40 of them exceed 25000 bytes. That gives
        // OverwriteTablePage its 8192 bytes and CutInHalf something to cut on both sides.
        for (int i = 0; i < 40; ++i) settings->SetString("key" + std::to_string(i), PlayerJson(i));
        ASSERT_TRUE(settings->Save());
    }
    GetParam().Damage(path);
    // Read before Open, which moves the file away from this path.
    const std::string damaged = ReadFile(path);

    // Declared outside the block so that the store stays open after the log capture ends.
    std::unique_ptr<SqliteSettings> settings;
    {
        LogCapture log;
        settings = SqliteSettings::Open(dir.Path());
        ASSERT_TRUE(settings);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(path), std::string::npos) << log.Errors()[0];
    }
    EXPECT_TRUE(settings->All().empty());

    std::vector<std::string> aside;
    // Only the start of the name is compared; whatever follows "corrupt-" is left open.
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two binary files, as EXPECT_EQ
    // would.
    EXPECT_TRUE(ReadFile(aside[0]) == damaged) << "the player's file is kept as it was";

    settings->SetInt("SoundState", 0);
    ASSERT_TRUE(settings->Save());
    settings.reset();
    // The capture starts before the reopening: the replacement must be a healthy store, opened
    // without another error.
    LogCapture log;
    auto reopened = OpenOrFail(dir.Path());
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(reopened->GetInt("SoundState", 1), 0);
}

// The generator appends the case name, giving
// Files/SqliteSettingsDamage.DamagedFileIsMovedAsideAndAFreshStoreOpens/Truncated, for example.
INSTANTIATE_TEST_SUITE_P(Files, SqliteSettingsDamage,
                         testing::Values(DamageCase{"NotADatabase", ReplaceWithText},
                                         DamageCase{"OverwrittenPage", OverwriteTablePage},
                                         DamageCase{"Truncated", CutInHalf},
                                         DamageCase{"ForeignTable", ReplaceWithForeignTable}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct UnusableCase {
    // Follows the same naming rules as DamageCase::Name, since it also ends up in the test's name.
    const char* Name;
    // Prepares `root` and returns the data directory to open.
    std::string (*Prepare)(const TestDirectory& root);
};

class SqliteSettingsUnusable : public testing::TestWithParam<UnusableCase> {};

// Unlike a damaged file, which is replaced by a fresh store, these places cannot hold a store at
// all, so Open must give null.
TEST_P(SqliteSettingsUnusable, OpenReportsFailureWithOneErrorLine) {
    TestDirectory root;
    const std::string dir = GetParam().Prepare(root);
    LogCapture log;
    EXPECT_EQ(SqliteSettings::Open(dir), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(log.Errors()[0].empty());
}

INSTANTIATE_TEST_SUITE_P(
    Directories, SqliteSettingsUnusable,
    testing::Values(UnusableCase{"DirectoryUnderAFile",
                                 [](const TestDirectory& root) {
                                     // "file" is a regular file, so no directory can be created
                                     // beneath it.
                                     WriteFile(root / "file", "x");
                                     return root / "file/skyport";
                                 }},
                    UnusableCase{"DatabaseIsADirectory",
                                 [](const TestDirectory& root) {
                                     // The data directory itself is fine here; it is the
                                     // database's own name that is taken by a directory.
                                     fs::create_directories(root / "data/settings.db");
                                     return root / "data";
                                 }},
                    UnusableCase{"NoDirectoryGiven", [](const TestDirectory&) { return std::string(); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// Permissions do not stop root, so these cases run only for a normal user.
TEST(SqliteSettings, UnwritableDirectoryOrFileIsReported) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not apply to root";
    TestDirectory root;
    fs::create_directories(root / "locked");
    // Read and execute without write: the directory can be entered and listed, but "skyport"
    // cannot be created in it.
    fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    {
        LogCapture log;
        EXPECT_EQ(SqliteSettings::Open(root / "locked/skyport"), nullptr);
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    {
        // Creates a valid store and closes it, so the next open fails over permissions and not
        // over a missing file.
        auto settings = OpenOrFail(root / "readonly");
        ASSERT_TRUE(settings);
    }
    // Only the file loses its write permission, the directory keeps its own. A normal open needs
    // to write and must report this; it does not quietly fall back to reading.
    fs::permissions(root / "readonly/settings.db", fs::perms::owner_read);
    {
        LogCapture log;
        EXPECT_EQ(SqliteSettings::Open(root / "readonly"), nullptr);
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    // TestDirectory gives permissions back only to its root, so the nested directory is restored
    // here.
    fs::permissions(root / "locked", fs::perms::owner_all);
}

} // namespace
