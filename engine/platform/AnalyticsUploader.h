#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/AnalyticsQueue.h"

namespace engine {

// Delivers the analytics queue of a data directory to an HTTP(S) endpoint from a
// background thread with its own connection to the queue.
//
// Each request is a POST of one batch, oldest events first, as JSON
// (Content-Type: application/json):
//   {"events": [{"id": "…", "name": "level_started", "level": 3,
//                "time": "2024-05-01T12:00:00.250Z", "install": "…", "session": "…",
//                "version": "0.1"}, …],
//    "dropped": 0}
// "dropped" counts the events the queue's bound discarded since the last delivered batch.
// A batch leaves the queue only once the endpoint answered 2xx; any other answer, no
// answer or a redirect (never followed) keeps it, and the next try waits: 1 s after the first
// failure, doubling up to 60 s, each wait varied by up to a tenth. An answer lost on the way
// means the batch is sent again, with the same event ids, for the receiver to drop.
//
// The thread never writes the log (the log belongs to the game's thread); GetStatus() tells
// how delivery goes.
class AnalyticsUploader {
public:
    struct Options {
        std::string Url;                                 // http:// or https:// only
        int BatchSize = 100;                             // events per request
        std::chrono::milliseconds FirstRetry{1000};      // wait after the first failure
        std::chrono::milliseconds MaxRetry{60000};       // the doubling stops here
        double Jitter = 0.1;                             // each wait varies by up to this share
        std::chrono::milliseconds RequestTimeout{10000}; // one request, connection included
    };

    struct Status {
        std::int64_t Delivered = 0; // events the endpoint took (2xx) since Start
        int Failures = 0;           // requests that did not end in a 2xx
        std::string LastError;      // what the last failed request met ("HTTP 500", a curl error)
    };

    // The wait before the next try after `failures` failed tries in a row (1 or more):
    // FirstRetry doubled per failure after the first, at most MaxRetry, then varied by
    // `vary` (-1 to 1) times Jitter.
    static std::chrono::milliseconds RetryWait(const Options& options, int failures, double vary);

    // True for an absolute http:// or https:// URL with a host.
    static bool IsDeliverableUrl(const std::string& url);

    // Starts delivery of `directory`'s queue to options.Url. Returns nullptr with one
    // warning line (the URL is not http(s)) or error line (libcurl or the queue could not be
    // set up); nothing is sent then.
    static std::unique_ptr<AnalyticsUploader> Start(const std::string& directory, const Options& options);

    // Stops without a final attempt (Finish first for one).
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // New events are in the queue: sent at once unless a retry wait is running.
    void Notify();
    // The last attempt, at quit: what is queued is sent in batches (ignoring a retry wait)
    // until the queue is empty, a request fails, or `budget` is spent (a request still
    // running then is abandoned); then the thread ends. Returns once it has. What was not
    // delivered stays queued for the next launch.
    void Finish(std::chrono::milliseconds budget);

    Status GetStatus() const;

private:
    enum class Outcome { Emptied, Failed, OutOfTime };

    AnalyticsUploader() = default;
    void Loop();
    Outcome SendQueued(bool finalAttempt);
    // POSTs `body`; true on a 2xx. Gives up when the final deadline passes.
    bool Post(const std::string& body, std::string& error);
    std::chrono::milliseconds NextWait();
    void Stop();

    Options mOptions;
    std::unique_ptr<AnalyticsQueue> mQueue; // used on the thread only
    void* mMulti = nullptr;                 // CURLM*, woken from other threads
    void* mEasy = nullptr;                  // CURL*, used on the thread only
    std::thread mThread;
    int mConsecutiveFailures = 0; // the thread's
    std::minstd_rand mJitter; // the thread's

    mutable std::mutex mMutex; // guards what follows
    std::condition_variable mWake;
    bool mPending = true; // events may be queued (from earlier launches, too)
    bool mStopping = false;
    bool mFinal = false;
    std::chrono::steady_clock::time_point mDeadline{};
    Status mStatus;
};

} // namespace engine
