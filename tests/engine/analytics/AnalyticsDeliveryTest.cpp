/*
 * Checks the path of a recorded event from the on-disk queue through the uploader to an HTTP
 * server that runs inside the test process. Each delivery test opens analytics on a fresh
 * directory, records a few events, starts delivery and polls with WaitUntil, because sending goes
 * on in the background. The results are then read from both ends: what the server kept, and what
 * is still queued. Where a test depends on the server being down, hanging or refusing, that
 * behaviour is set up before delivery can reach it. The last test needs no server and checks only
 * the arithmetic of the retry wait.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsQueue.h"
#include "engine/platform/AnalyticsUploader.h"
#include "engine/platform/QueuedAnalytics.h"
#include "tests/engine/analytics/AnalyticsTestServer.h"
#include "tests/engine/platform/TestDirectory.h"

namespace {

using engine::AnalyticsQueue;
using engine::AnalyticsUploader;
using engine::QueuedAnalytics;
using Answer = AnalyticsTestServer::Answer;

// Compares only name and level; ids, times and sessions differ from run to run and are checked
// separately.
struct Recorded {
    std::string Name;
    int Level;
    bool operator==(const Recorded&) const = default;
};

// Lets GoogleTest print readable values when a comparison of Recorded fails.
std::ostream& operator<<(std::ostream& out, const Recorded& r) { return out << r.Name << " " << r.Level; }

std::vector<Recorded> NamesAndLevels(const std::vector<nlohmann::json>& events) {
    std::vector<Recorded> out;
    // The defaults turn a missing field into a value that no recorded event has, so the comparison
    // fails instead of the lookup throwing.
    for (const auto& e : events) out.push_back({e.value("name", ""), e.value("level", -1)});
    return out;
}

// One launch of the game on a data directory: its queue, delivery with short retry waits.
class AnalyticsDelivery : public ::testing::Test {
protected:
    // Opens the queue without starting delivery; each test does that itself. The check is EXPECT
    // because ASSERT cannot be used in a function that returns a value. Destroying the result ends
    // the launch, and a second call on the same directory then acts as the next launch.
    std::unique_ptr<QueuedAnalytics> Launch(int maxEvents = 5000) {
        QueuedAnalytics::Options options;
        options.Version = "0.1";
        options.Queue.MaxEvents = maxEvents;
        auto analytics = QueuedAnalytics::Open(mDir.Path(), options);
        EXPECT_NE(analytics, nullptr);
        return analytics;
    }

    // Waits of 5 to 40 ms let several failed tries fit well within WaitUntil's deadline. With the
    // default batch size of 2, five events need at least three requests.
    AnalyticsUploader::Options Delivery(const std::string& url, int batchSize = 2) {
        AnalyticsUploader::Options options;
        options.Url = url;
        options.BatchSize = batchSize;
        options.FirstRetry = std::chrono::milliseconds(5);
        options.MaxRetry = std::chrono::milliseconds(40);
        return options;
    }

    // Must stay in step with mSome, which lists the same five events in the same order. Level 3
    // starts twice, so a mix-up of order or a lost repeat shows.
    static void RecordSome(engine::Analytics& analytics) {
        analytics.LevelStarted(3);
        analytics.LevelFailed(3);
        analytics.Event("haptick_enabled", 4);
        analytics.LevelStarted(3);
        analytics.LevelCompleted(3);
    }
    const std::vector<Recorded> mSome = {
        {"level_started", 3}, {"level_failed", 3}, {"haptick_enabled", 4}, {"level_started", 3}, {"level_completed", 3}};

    // Opens a second queue on the same directory, so the count comes from storage and not from the
    // state of the running analytics object.
    int QueuedOnDisk() { return AnalyticsQueue::Open(mDir.Path())->Count(); }

    TestDirectory mDir;
    AnalyticsTestServer mServer;
};

TEST_F(AnalyticsDelivery, EventsRecordedWhileTheServerIsDownArriveInOrderExactlyOnceWhenItIsUp) {
    auto analytics = Launch();
    ASSERT_TRUE(analytics->StartDelivery(Delivery(mServer.Url())));
    RecordSome(*analytics);
    // Connections are refused for a few tries, then the server comes up.
    ASSERT_TRUE(WaitUntil([&] { return analytics->DeliveryStatus().Failures >= 3; }));
    // Failed tries must take nothing off the queue.
    EXPECT_EQ(analytics->QueuedCount(), 5);
    mServer.Up();
    // The server keeps a batch before its answer gets back and the client removes it, so both ends
    // have to be awaited.
    ASSERT_TRUE(WaitUntil([&] { return mServer.Kept().size() == 5 && analytics->QueuedCount() == 0; }));

    const std::vector<nlohmann::json> kept = mServer.Kept();
    EXPECT_EQ(NamesAndLevels(kept), mSome);
    // Nothing acknowledged went twice.
    const std::vector<std::string> ids = mServer.ArrivedIds();
    // ArrivedIds includes copies, so a resent event would make the set smaller than the list. The
    // refused connections do not count, since they never reached the handler.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    const std::regex isoTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (const auto& e : kept) {
        EXPECT_EQ(e.value("install", ""), analytics->InstallId());
        EXPECT_EQ(e.value("session", ""), analytics->SessionId());
        EXPECT_EQ(e.value("version", ""), "0.1");
        EXPECT_TRUE(std::regex_match(e.value("time", ""), isoTime)) << e.dump();
    }
    for (const AnalyticsTestServer::Request& request : mServer.Requests()) {
        EXPECT_EQ(request.ContentType, "application/json");
        // An unparsable body is stored as a discarded value, which is not an object. The test has
        // to stop here, before the lookups below index into it.
        ASSERT_TRUE(request.Body.is_object());
        EXPECT_LE(request.Body["events"].size(), 2u);
        EXPECT_EQ(request.Body["dropped"], 0);
    }
    analytics->FinishDelivery(std::chrono::seconds(1));
}

// An answer other than 2xx keeps the batch queued, whatever the server did with it; the
// resend carries the same ids, so a server that did keep it keeps each event once.
TEST_F(AnalyticsDelivery, AnAnswerOtherThan2xxKeepsTheEventsQueuedUntilOneIsAccepted) {
    const Answer answers[] = {Answer::Refuse, Answer::LoseAnswer, Answer::RedirectFile};
    for (const Answer answer : answers) {
        SCOPED_TRACE(static_cast<int>(answer));
        // Each answer gets its own directory and server, so request counts and kept events start
        // from zero.
        TestDirectory dir;
        AnalyticsTestServer server;
        QueuedAnalytics::Options options;
        options.Version = "0.1";
        auto analytics = QueuedAnalytics::Open(dir.Path(), options);
        ASSERT_TRUE(analytics);
        // Set before Up, so the first three requests are certain to get the bad answer.
        server.AnswerNext(3, answer);
        server.Up();
        RecordSome(*analytics);
        // The events are recorded before delivery starts and the batch size of 10 exceeds their
        // number, so the first request already carries all five.
        ASSERT_TRUE(analytics->StartDelivery(Delivery(server.Url(), 10)));
        // Four requests are the three bad answers plus the accepted one.
        ASSERT_TRUE(WaitUntil([&] { return server.Requests().size() >= 4 && analytics->QueuedCount() == 0; }));
        const auto requests = server.Requests();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(requests[i].Body["events"].size(), 5u) << i; // the same batch, again
        EXPECT_EQ(requests[3].Status, 200);
        // With LoseAnswer the five events reach the server four times, yet they are kept once
        // because the resends repeat their ids.
        EXPECT_EQ(NamesAndLevels(server.Kept()), mSome);
        analytics->FinishDelivery(std::chrono::seconds(1));
    }
}

TEST_F(AnalyticsDelivery, TheBoundDropsTheOldestAndTheDroppedCountArrivesWithTheNextBatch) {
    mServer.Up();
    {
        auto analytics = Launch(3); // a launch without an endpoint sends nothing
        // With room for three, recording levels 1 to 5 drops 1 and 2. The scope then closes this
        // launch, so the count of two has to survive on disk.
        for (int level = 1; level <= 5; ++level) analytics->LevelStarted(level);
    }
    EXPECT_EQ(mServer.Arrived(), 0);

    auto analytics = Launch(3);
    ASSERT_TRUE(analytics->StartDelivery(Delivery(mServer.Url(), 10)));
    ASSERT_TRUE(WaitUntil([&] { return mServer.Kept().size() == 3 && analytics->QueuedCount() == 0; }));
    EXPECT_EQ(NamesAndLevels(mServer.Kept()),
              (std::vector<Recorded>{{"level_started", 3}, {"level_started", 4}, {"level_started", 5}}));
    ASSERT_EQ(mServer.Requests().size(), 1u);
    EXPECT_EQ(mServer.Requests()[0].Body["dropped"], 2);

    // Reported once: the next batch has none.
    analytics->LevelCompleted(5);
    // Waiting for Kept alone is enough: the server holds its lock from keeping the events until it
    // has stored the request, so Requests().back() is already the new one.
    ASSERT_TRUE(WaitUntil([&] { return mServer.Kept().size() == 4; }));
    EXPECT_EQ(mServer.Requests().back().Body["dropped"], 0);
    analytics->FinishDelivery(std::chrono::seconds(1));
}

TEST_F(AnalyticsDelivery, AProcessKilledBetweenRecordAndUploadLosesNoEvent) {
    // The fork comes before mServer.Up(), while the server's thread does not exist yet.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The game: records, and is killed before any delivery could start.
        QueuedAnalytics::Options options;
        options.Version = "0.1";
        auto analytics = QueuedAnalytics::Open(mDir.Path(), options);
        // _exit skips destructors and the test framework's own shutdown in the child. Codes 2 and
        // 3 tell a failed open from a kill that did not happen.
        if (!analytics) _exit(2);
        RecordSome(*analytics);
        // SIGKILL cannot be caught, so no destructor or late flush runs. Whatever the parent finds
        // must have left the process while the events were being recorded.
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An ordinary exit, such as code 2 after a failed open, must not pass for the kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    mServer.Up();
    auto analytics = Launch();
    ASSERT_TRUE(analytics->StartDelivery(Delivery(mServer.Url())));
    ASSERT_TRUE(WaitUntil([&] { return mServer.Kept().size() == 5 && analytics->QueuedCount() == 0; }));
    EXPECT_EQ(NamesAndLevels(mServer.Kept()), mSome);
    analytics->FinishDelivery(std::chrono::seconds(1));
}

TEST_F(AnalyticsDelivery, NothingIsSentWithoutAnHttpEndpoint) {
    mServer.Up();
    const std::string port = std::to_string(mServer.Port());
    const std::string notEndpoints[] = {
        "",
        "127.0.0.1:" + port + "/events", // no scheme: libcurl would guess http
        "ftp://127.0.0.1:" + port + "/events",
        "file://" + mDir.Path() + "/events",
        "gopher://127.0.0.1:" + port + "/",
        "http://",
        "not a url",
    };
    auto analytics = Launch();
    for (const std::string& url : notEndpoints) {
        SCOPED_TRACE(url);
        // A new capture for each URL, so the count below covers this refusal only.
        engine::LogCapture log;
        EXPECT_FALSE(analytics->StartDelivery(Delivery(url)));
        EXPECT_FALSE(analytics->Delivering());
        EXPECT_EQ(log.Warnings().size(), 1u);
        // Recording must go on working after a refused endpoint; these events are counted after
        // the loop.
        analytics->LevelStarted(1);
    }
    analytics->FinishDelivery(std::chrono::seconds(1)); // nothing to finish
    // One event was recorded per refused URL, and all of them are still queued.
    EXPECT_EQ(analytics->QueuedCount(), static_cast<int>(std::size(notEndpoints)));
    EXPECT_EQ(mServer.Arrived(), 0);

    // The upper-case scheme checks that its letter case does not matter. Nothing is sent here,
    // only the URL is judged.
    for (const std::string& url : {"http://127.0.0.1:" + port + "/events", std::string("HTTPS://example.com/e")})
        EXPECT_TRUE(AnalyticsUploader::IsDeliverableUrl(url)) << url;
}

TEST_F(AnalyticsDelivery, TheQuitAttemptIsBoundedWhenTheServerDoesNotAnswer) {
    mServer.Hang();
    mServer.Up();
    auto analytics = Launch();
    ASSERT_TRUE(analytics->StartDelivery(Delivery(mServer.Url(), 10)));
    RecordSome(*analytics);
    // The server counts a request before it starts to wait, so this proves that one is in flight
    // and unanswered.
    ASSERT_TRUE(WaitUntil([&] { return mServer.Arrived() >= 1; }));
    engine::LogCapture log;
    analytics->FinishDelivery(std::chrono::milliseconds(100)); // returns although no answer comes
    EXPECT_FALSE(analytics->Delivering());
    // An unanswered batch is not removed, so all five events remain for the next launch.
    EXPECT_EQ(analytics->QueuedCount(), 5);
    EXPECT_TRUE(log.Contains("5 events stay queued")) << (log.Lines().empty() ? "" : log.Lines().back().Message);
    // Lets the waiting handler finish, so the server can be stopped.
    mServer.ReleaseHanging();
}

// At quit a retry wait is cut short: the queue gets its one attempt.
TEST_F(AnalyticsDelivery, TheQuitAttemptSendsWhatIsQueuedDespiteARetryWait) {
    auto analytics = Launch();
    AnalyticsUploader::Options delivery = Delivery(mServer.Url(), 2);
    // An hour is far beyond any deadline here, so only cutting the wait short can deliver the
    // events.
    delivery.FirstRetry = std::chrono::hours(1);
    delivery.MaxRetry = std::chrono::hours(1);
    RecordSome(*analytics);
    ASSERT_TRUE(analytics->StartDelivery(delivery)); // the server is down: the first try fails
    ASSERT_TRUE(WaitUntil([&] { return analytics->DeliveryStatus().Failures == 1; }));
    mServer.Up();
    engine::LogCapture log;
    analytics->FinishDelivery(std::chrono::seconds(10));
    // With a batch size of 2 the five events take three requests, so the quit attempt must go on
    // past the first batch.
    EXPECT_EQ(NamesAndLevels(mServer.Kept()), mSome);
    EXPECT_EQ(analytics->QueuedCount(), 0);
    EXPECT_EQ(QueuedOnDisk(), 0);
    EXPECT_FALSE(log.Contains("stay queued"));
}

// The plain wait is 1 s doubled for each further failure and capped at 60 s: 6 failures give 32 s,
// 7 would give 64 s and are cut to 60 s. The jitter argument runs from -1 to 1 and scales the wait
// by up to a tenth after the cap, so 60000 ms becomes 54000 to 66000 ms. The case of 50 checks
// that the cap still holds where plain doubling would overflow 32 bits.
TEST(AnalyticsRetryWait, DoublesFromOneSecondUpToAMinuteWithATenthOfJitter) {
    const AnalyticsUploader::Options options; // the game's own
    struct Case {
        int Failures;
        long long Plain; // ms, without jitter
    };
    const Case cases[] = {{1, 1000}, {2, 2000}, {3, 4000}, {6, 32000}, {7, 60000}, {50, 60000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Failures);
        EXPECT_EQ(AnalyticsUploader::RetryWait(options, c.Failures, 0.0).count(), c.Plain);
        EXPECT_EQ(AnalyticsUploader::RetryWait(options, c.Failures, -1.0).count(), c.Plain * 9 / 10);
        EXPECT_EQ(AnalyticsUploader::RetryWait(options, c.Failures, 1.0).count(), c.Plain * 11 / 10);
    }
}

} // namespace
