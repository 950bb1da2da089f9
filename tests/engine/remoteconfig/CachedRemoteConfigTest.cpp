#include "engine/platform/CachedRemoteConfig.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/MemorySettings.h"
#include "engine/platform/SqliteSettings.h"
#include "tests/engine/platform/TestDirectory.h"

namespace {

using engine::CachedRemoteConfig;
using engine::LogCapture;
using engine::RemoteConfigFetcher;
using engine::RemoteValueType;
using namespace std::chrono_literals;

// Gives the type each key must have. PassengerSpawnCooldown is missing from GoodDocument, which
// lets a test ask for a known key that was never delivered.
const engine::RemoteConfigSchema Schema = {
    {"IsTweakerOn", RemoteValueType::Bool},
    {"GateHealthMultiplierList", RemoteValueType::String},
    {"IdlePassengerSlowMultiplier", RemoteValueType::Number},
    {"PassengerSpawnCooldown", RemoteValueType::Number},
};

// These values differ from the fallbacks the tests pass in, 2.5 against 5.0 for example, so a
// result shows where it came from.
const char* const GoodDocument =
    R"({"IsTweakerOn": true, "GateHealthMultiplierList": "1,1.2,1.5", "IdlePassengerSlowMultiplier": 2.5})";

// Short enough that a refused fetch ends quickly, long enough for the loopback server.
RemoteConfigFetcher::Options QuickOptions() {
    RemoteConfigFetcher::Options options;
    options.Timeout = 400ms;
    options.ConnectTimeout = 400ms;
    return options;
}

// A remote configuration server on the loopback interface, on a free port, for one test.
//   /config       the current document
//   /slow         answers only when the test ends (longer than any fetch waits)
//   /error        status 500, with a valid document as its body
//   /big          a valid document of 70 KB, its length announced
//   /endless      a document that never ends, sent in chunks without a length
//   /moved        redirects to /config
//   /to-file      redirects to a file:// address of a valid document
class RemoteConfigServer {
public:
    // The routes are set up before the server thread starts. `fileTarget` is copied into its
    // handler, because the handler is called long after this constructor's argument is gone.
    explicit RemoteConfigServer(const std::string& fileTarget) {
        mServer.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mMutex);
            res.set_content(mDocument, "application/json");
        });
        mServer.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mMutex);
            // Waiting releases the mutex, so /config can still be served meanwhile. Testing
            // mStopping in the predicate also covers a stop that comes before the wait begins, and
            // spurious wakeups.
            mReleased.wait(lock, [this] { return mStopping; });
            res.set_content(GoodDocument, "application/json");
        });
        // The body is valid so that the status is the only possible ground for refusing it.
        mServer.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(GoodDocument, "application/json");
        });
        mServer.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // The padding alone is 70 * 1024 = 71680 bytes, above the 65536 of a 64 KB limit.
            res.set_content("{\"Padding\": \"" + std::string(70 * 1024, 'x') + "\"}", "application/json");
        });
        mServer.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            // Called again and again, with `offset` counting the bytes sent so far: the first call
            // opens a JSON string, later ones add 4096 bytes to it. Returning false ends the
            // response, which frees the handler's thread once the test stops. The mutex is
            // released before the write, so a slow client does not hold up the other routes.
            res.set_chunked_content_provider("application/json", [this](std::size_t offset, httplib::DataSink& sink) {
                const std::string chunk = offset == 0 ? "{\"Padding\": \"" : std::string(4096, 'x');
                {
                    std::lock_guard lock(mMutex);
                    if (mStopping) return false;
                }
                return sink.write(chunk.data(), chunk.size());
            });
        });
        mServer.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/config"); });
        mServer.Get("/to-file", [fileTarget](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(fileTarget);
        });
        mPort = mServer.bind_to_any_port("127.0.0.1");
        EXPECT_GT(mPort, 0);
        // Bound and listening already: connections wait in the backlog until it accepts.
        mThread = std::thread([this] { mServer.listen_after_bind(); });
    }

    // The order matters. The flag is set and announced first, because a /slow handler still
    // waiting would keep the server thread from finishing, and join would then never return.
    // Joining comes last, before the mutex and the other members used by the handlers are
    // destroyed.
    ~RemoteConfigServer() {
        {
            std::lock_guard lock(mMutex);
            mStopping = true;
        }
        mReleased.notify_all();
        mServer.stop();
        mThread.join();
    }

    // Takes the mutex because a handler may be reading the document at the same moment. Requests
    // that come later get the new one.
    void Serve(std::string document) {
        std::lock_guard lock(mMutex);
        mDocument = std::move(document);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(mPort) + path; }

private:
    httplib::Server mServer;
    int mPort = 0;
    std::thread mThread;
    std::mutex mMutex;
    std::condition_variable mReleased;
    bool mStopping = false;
    std::string mDocument = GoodDocument;
};

// Runs one refresh to its end the way a run does, polling once per frame.
void RunRefresh(CachedRemoteConfig& remote, const std::string& url) {
    // Polls at most 3000 times with 5 ms between, about 15 seconds, far beyond the 400 ms
    // timeouts, so only a fetch that hangs reaches the assertion. That assertion leaves just this
    // function, not the calling test.
    remote.StartRefresh(url, QuickOptions());
    for (int frame = 0; frame < 3000 && !remote.Poll(); ++frame) std::this_thread::sleep_for(5ms);
    ASSERT_FALSE(remote.Refreshing()) << "the fetch of " << url << " never ended";
}

class CachedRemoteConfigTest : public ::testing::Test {
protected:
    CachedRemoteConfigTest() { WriteFile(DocumentFile, GoodDocument); }

    // Members are built in this order and each address uses the one before it, so Directory must
    // stay first and Server after DocumentUrl. The file itself is written in the constructor body,
    // once all of them exist.
    TestDirectory Directory;
    const std::string DocumentFile = Directory / "remote.json";
    const std::string DocumentUrl = "file://" + DocumentFile;
    RemoteConfigServer Server{DocumentUrl};
    engine::MemorySettings Store;
};

TEST_F(CachedRemoteConfigTest, TheFirstLaunchUsesTheDefaultsAndTheSecondTheFetchedValues) {
    // Uses a real SQLite store, because the second launch has to find the values on disk.
    std::unique_ptr<engine::SqliteSettings> settings = engine::SqliteSettings::Open(Directory.Path());
    ASSERT_NE(settings, nullptr);
    {
        CachedRemoteConfig first(*settings, Schema);
        EXPECT_FALSE(first.GetBool("IsTweakerOn", false));
        LogCapture log;
        RunRefresh(first, Server.Url("/config"));
        EXPECT_TRUE(log.Warnings().empty());
        // The values of a run never change under the game.
        EXPECT_FALSE(first.GetBool("IsTweakerOn", false));
        EXPECT_EQ(first.GetString("GateHealthMultiplierList", "1,1"), "1,1");
        EXPECT_FLOAT_EQ(first.GetFloat("IdlePassengerSlowMultiplier", 5.0f), 5.0f);
    }
    // `first` was given a reference to this store, so its block has to end before the store is
    // closed.
    settings.reset(); // the game quits
    settings = engine::SqliteSettings::Open(Directory.Path());
    ASSERT_NE(settings, nullptr);
    CachedRemoteConfig second(*settings, Schema);
    EXPECT_TRUE(second.GetBool("IsTweakerOn", false));
    EXPECT_EQ(second.GetString("GateHealthMultiplierList", "1,1"), "1,1.2,1.5");
    EXPECT_FLOAT_EQ(second.GetFloat("IdlePassengerSlowMultiplier", 5.0f), 2.5f);
    // Keys the document does not hold, or holds as another type, answer their fallback.
    EXPECT_FLOAT_EQ(second.GetFloat("PassengerSpawnCooldown", 4.0f), 4.0f);
    EXPECT_FLOAT_EQ(second.GetFloat("IsTweakerOn", 4.0f), 4.0f);
    EXPECT_EQ(second.GetString("IdlePassengerSlowMultiplier", "none"), "none");
}

TEST_F(CachedRemoteConfigTest, AFileDocumentAndARedirectToAnotherPageAreFetched) {
    for (const std::string& url : {DocumentUrl, Server.Url("/moved")}) {
        // A new store for every address: with a shared one, values cached from the first would
        // hide a failure of the second.
        engine::MemorySettings store;
        CachedRemoteConfig first(store, Schema);
        LogCapture log;
        RunRefresh(first, url);
        EXPECT_TRUE(log.Warnings().empty()) << url;
        CachedRemoteConfig next(store, Schema);
        EXPECT_FLOAT_EQ(next.GetFloat("IdlePassengerSlowMultiplier", 5.0f), 2.5f) << url;
    }
}

TEST_F(CachedRemoteConfigTest, ARefusedFetchKeepsThePreviousValuesWithOneWarning) {
    struct Case {
        const char* Name;
        std::string Url;
        // When null, /config goes on serving `previous`, which the other addresses do not use.
        const char* Served; // the document at /config, when the case fetches it
        const char* Reason; // a piece of the warning
    };
    const Case cases[] = {
        {"timeout", Server.Url("/slow"), nullptr, "no complete answer"},
        {"server error", Server.Url("/error"), nullptr, "HTTP status 500"},
        {"missing page", Server.Url("/nothing-here"), nullptr, "HTTP status 404"},
        {"too large", Server.Url("/big"), nullptr, "larger than 64 KB"},
        {"too large, no length", Server.Url("/endless"), nullptr, "larger than 64 KB"},
        {"malformed", Server.Url("/config"), "{\"IsTweakerOn\": true,", "not JSON"},
        {"not an object", Server.Url("/config"), "[1, 2]", "not a JSON object"},
        {"wrong type", Server.Url("/config"), "{\"IdlePassengerSlowMultiplier\": \"fast\"}", "IdlePassengerSlowMultiplier"},
        {"ftp", "ftp://127.0.0.1/remote.json", nullptr, "only http://, https:// and file://"},
        {"redirect to a file", Server.Url("/to-file"), nullptr, "redirect"},
        {"missing file", "file://" + Directory / "none.json", nullptr, "none.json"},
    };
    // 3.5 is neither the fallback 5.0 nor the 2.5 of GoodDocument, so reading it at the end proves
    // that the earlier cache survived.
    const std::string previous = R"({"IdlePassengerSlowMultiplier": 3.5, "IsTweakerOn": false})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::MemorySettings store;
        // Set again for each case, since the one before may have left a broken document at
        // /config.
        Server.Serve(previous);
        {
            LogCapture quiet;
            CachedRemoteConfig earlier(store, Schema);
            RunRefresh(earlier, Server.Url("/config"));
        }
        const std::string cached = store.GetString(CachedRemoteConfig::CacheKey);
        // Without this check, an earlier fetch that stored nothing would make the later comparison
        // pass on two empty strings.
        ASSERT_FALSE(cached.empty());

        if (c.Served) Server.Serve(c.Served);
        CachedRemoteConfig remote(store, Schema);
        // Starts after the object has loaded its cache, so the one warning must come from the
        // refresh.
        LogCapture log;
        RunRefresh(remote, c.Url);
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find(c.Reason), std::string::npos) << log.Warnings()[0];
        EXPECT_TRUE(log.Errors().empty());

        EXPECT_EQ(store.GetString(CachedRemoteConfig::CacheKey), cached);
        CachedRemoteConfig next(store, Schema);
        EXPECT_FLOAT_EQ(next.GetFloat("IdlePassengerSlowMultiplier", 5.0f), 3.5f);
    }
}

TEST_F(CachedRemoteConfigTest, AnUnusableCacheGivesTheDefaultsWithOneWarning) {
    // Only IsTweakerOn has the wrong type; the number 2 would be valid alone. The cache is still
    // dropped as a whole, so no value is counted and the multiplier answers 5.0 and not 2.
    Store.SetString(CachedRemoteConfig::CacheKey, R"({"IsTweakerOn": "yes", "IdlePassengerSlowMultiplier": 2})");
    // Has to exist before the object, because the warning is logged while it is constructed.
    LogCapture log;
    CachedRemoteConfig remote(Store, Schema);
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(remote.ValueCount(), 0u);
    EXPECT_FLOAT_EQ(remote.GetFloat("IdlePassengerSlowMultiplier", 5.0f), 5.0f);
    // The next good fetch replaces it.
    RunRefresh(remote, Server.Url("/config"));
    // A new object is needed to see 2.5, since `remote` keeps the values of its own run.
    EXPECT_FLOAT_EQ(CachedRemoteConfig(Store, Schema).GetFloat("IdlePassengerSlowMultiplier", 5.0f), 2.5f);
}

TEST_F(CachedRemoteConfigTest, AFetchStillRunningAtQuitIsAbandonedAndStoresNothing) {
    RemoteConfigFetcher::Options patient = QuickOptions();
    // With a timeout far longer than the 400 ms given to Finish, it is Finish that ends the fetch
    // and not the fetcher's own limit.
    patient.Timeout = 60s; // the server answers only when the test ends
    LogCapture log;
    {
        CachedRemoteConfig remote(Store, Schema);
        remote.StartRefresh(Server.Url("/slow"), patient);
        EXPECT_FALSE(remote.Poll());
        remote.Finish(400ms); // its thread stops within the last quarter
        EXPECT_FALSE(remote.Refreshing());
    }
    // Giving up at quit is not a refusal, so nothing is logged, and the key stays absent.
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_FALSE(Store.HasKey(CachedRemoteConfig::CacheKey));

    // A fetch that ends in time is still stored at quit.
    CachedRemoteConfig remote(Store, Schema);
    remote.StartRefresh(Server.Url("/config"), QuickOptions());
    // 5000 ms is an upper bound; the fetch has its own timeout of 400 ms. Poll is never called
    // here, so Finish has to store the result itself.
    remote.Finish(5000ms);
    EXPECT_TRUE(Store.HasKey(CachedRemoteConfig::CacheKey));
}

TEST_F(CachedRemoteConfigTest, TheStoredCacheIsCommitted) {
    LogCapture log;
    CachedRemoteConfig remote(Store, Schema);
    RunRefresh(remote, Server.Url("/config"));
    // Looks at what was committed, because a value that was merely set could be lost when the game
    // quits.
    EXPECT_EQ(Store.Committed().count(CachedRemoteConfig::CacheKey), 1u);
}

} // namespace
