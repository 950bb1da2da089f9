/*
 * Sends queued events to an HTTP endpoint from a background thread. Start validates the options,
 * opens a second queue connection and launches Loop, which sleeps until Notify, a retry time or a
 * stop request. SendQueued then repeats one cycle until the queue is empty: peek a batch, post it,
 * remove it. Removal comes last, so a crash in between repeats events but does not lose them. The
 * mutex guards the flags, deadline and status shared with other threads and is released during
 * queue and network work. Finish allows one last timed attempt before Stop joins the thread.
 */
#include "engine/platform/AnalyticsUploader.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/CurlGlobal.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// libcurl speaks only these for an upload, and a redirect (never followed anyway) could not
// lead to another scheme either.
constexpr const char* kProtocols = "http,https";

// How long a transfer waits for its socket between two looks at the clock and at Finish.
constexpr int kPollMs = 250;

// "2024-05-01T12:00:00.250Z"
std::string IsoTime(std::int64_t timeMs) {
    // Division truncates toward zero, so times before 1970 need a borrow. For -1 ms the parts are
    // 0 s and -1 ms, which become -1 s and 999 ms: 1969-12-31T23:59:59.999Z.
    std::int64_t seconds = timeMs / 1000;
    std::int64_t millis = timeMs % 1000;
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

std::string BatchJson(const AnalyticsQueue::Batch& batch, const std::string& installId) {
    nlohmann::json events = nlohmann::json::array();
    for (const QueuedEvent& e : batch.Events) {
        events.push_back({{"id", e.Id},
                          {"name", e.Name},
                          {"level", e.LevelNumber},
                          {"time", IsoTime(e.TimeMs)},
                          {"install", installId},
                          {"session", e.Session},
                          {"version", e.Version}});
    }
    nlohmann::json body = {{"events", std::move(events)}, {"dropped", batch.Dropped}};
    // An event name that is not valid UTF-8 is sent with the bad bytes replaced, never refused.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Claims the whole chunk as handled; a smaller number would make libcurl fail the transfer.
// Without a write callback libcurl would print the response to standard output.
std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

} // namespace

// The && chain stops at the first failure, so scheme and host are read only after both were
// fetched. All the frees run on every path past the first check, and curl_free accepts null.
bool AnalyticsUploader::IsDeliverableUrl(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return false;
    bool ok = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* scheme = nullptr;
    char* host = nullptr;
    ok = ok && curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
         curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    // curl_url lower-cases the scheme; an explicit one is needed ("example.com" is no URL here).
    ok = ok && (std::string(scheme) == "http" || std::string(scheme) == "https") && host[0] != '\0' &&
         url.find("://") != std::string::npos;
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return ok;
}

std::unique_ptr<AnalyticsUploader> AnalyticsUploader::Start(const std::string& directory, const Options& options) {
    if (!IsDeliverableUrl(options.Url)) {
        Log::Warning("Analytics: \"" + options.Url + "\" is not an http:// or https:// URL; events stay queued");
        return nullptr;
    }
    if (!CurlGlobal::Init()) {
        Log::Error("Analytics: libcurl could not be set up; events stay queued");
        return nullptr;
    }
    std::unique_ptr<AnalyticsUploader> uploader(new AnalyticsUploader());
    uploader->mOptions = options;
    // Both limits are at least 1. Post depends on this for the timeout, since std::clamp is
    // undefined when its upper bound is below its lower one.
    uploader->mOptions.BatchSize = std::max(1, options.BatchSize);
    uploader->mOptions.RequestTimeout = std::max(options.RequestTimeout, std::chrono::milliseconds(1));
    uploader->mQueue = AnalyticsQueue::Open(directory);
    if (!uploader->mQueue) return nullptr; // the reason is logged
    uploader->mMulti = curl_multi_init();
    uploader->mEasy = curl_easy_init();
    if (!uploader->mMulti || !uploader->mEasy) {
        Log::Error("Analytics: libcurl could not make a transfer; events stay queued");
        return nullptr; // the destructor frees what was made
    }
    // A fresh random id seeds the generator, so retry waits vary differently from launch to
    // launch.
    const std::string seedText = AnalyticsQueue::NewId();
    std::seed_seq seed(seedText.begin(), seedText.end());
    uploader->mJitter.seed(seed);
    // Started last, once all that the thread uses is in place. It holds a plain pointer to the
    // uploader, which stays valid because the destructor joins the thread first.
    uploader->mThread = std::thread([u = uploader.get()] { u->Loop(); });
    Log::Debug("Analytics: delivering to " + options.Url);
    return uploader;
}

// The curl handles are freed only after the join, when no transfer can be using them. This also
// serves a Start that failed before making the thread.
AnalyticsUploader::~AnalyticsUploader() {
    Stop();
    if (mMulti) curl_multi_cleanup(static_cast<CURLM*>(mMulti));
    if (mEasy) curl_easy_cleanup(static_cast<CURL*>(mEasy));
}

void AnalyticsUploader::Notify() {
    {
        // Setting the flag under the mutex keeps the wake-up from slipping between the thread's
        // check of the flag and its sleep.
        std::lock_guard lock(mMutex);
        mPending = true;
    }
    mWake.notify_all();
}

void AnalyticsUploader::Finish(std::chrono::milliseconds budget) {
    {
        std::lock_guard lock(mMutex);
        // A stop already under way keeps its terms, so a second Finish cannot move the deadline.
        if (!mStopping) {
            mFinal = true;
            mDeadline = Clock::now() + budget;
        }
    }
    Stop();
}

// The thread may be asleep in one of two places: on the condition variable between deliveries or
// in curl_multi_poll during one. Each needs its own wake-up. Calling this again does no harm, as
// the thread is joined only while joinable.
void AnalyticsUploader::Stop() {
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mWake.notify_all();
    if (mMulti) curl_multi_wakeup(static_cast<CURLM*>(mMulti));
    if (mThread.joinable()) mThread.join();
}

AnalyticsUploader::Status AnalyticsUploader::GetStatus() const {
    std::lock_guard lock(mMutex);
    return mStatus;
}

void AnalyticsUploader::Loop() {
    std::unique_lock lock(mMutex);
    Clock::time_point retryAt{};
    while (!mStopping) {
        if (Clock::now() < retryAt) {
            // The predicate ignores mPending, so Notify does not cut a retry wait short. Its flag
            // remains set and is seen when the wait is over.
            mWake.wait_until(lock, retryAt, [this] { return mStopping; });
            continue;
        }
        if (!mPending) {
            mWake.wait(lock, [this] { return mStopping || mPending; });
            continue;
        }
        // Cleared before sending, so a Notify that arrives during the delivery sets it again and
        // leads to another pass.
        mPending = false;
        lock.unlock();
        const Outcome outcome = SendQueued(false);
        lock.lock();
        if (outcome == Outcome::Failed) {
            // The batch is still in the queue, so the next pass must run even if no new event is
            // announced.
            mPending = true;
            retryAt = Clock::now() + NextWait();
        }
    }
    const bool final = mFinal;
    lock.unlock();
    // Runs after the loop has ended, so a pending retry wait does not delay it.
    if (final) SendQueued(true);
}

std::chrono::milliseconds AnalyticsUploader::RetryWait(const Options& options, int failures, double vary) {
    const double first = static_cast<double>(options.FirstRetry.count());
    const double cap = static_cast<double>(std::max(options.MaxRetry, options.FirstRetry).count());
    // With the defaults, the fourth failure waits 1000 * 2^3 = 8000 ms, and the seventh would wait
    // 64000 but is capped at 60000. The exponent limit of 30 keeps the power finite for long
    // failure runs.
    const double wait = std::min(cap, first * std::pow(2.0, std::clamp(failures - 1, 0, 30)));
    const double jitter = std::clamp(options.Jitter, 0.0, 1.0) * std::clamp(vary, -1.0, 1.0);
    // The variation is applied after the cap, so a wait of 60000 ms with a jitter of 0.1 can reach
    // 66000.
    return std::chrono::milliseconds(std::llround(wait * (1.0 + jitter)));
}

// Counts failures across calls to SendQueued; a delivered batch resets the count, so the next
// failure starts again at the first wait.
std::chrono::milliseconds AnalyticsUploader::NextWait() {
    ++mConsecutiveFailures;
    std::uniform_real_distribution<double> vary(-1.0, 1.0);
    return RetryWait(mOptions, mConsecutiveFailures, vary(mJitter));
}

AnalyticsUploader::Outcome AnalyticsUploader::SendQueued(bool finalAttempt) {
    auto fail = [this](const std::string& error) {
        std::lock_guard lock(mMutex);
        ++mStatus.Failures;
        mStatus.LastError = error;
    };
    bool delivered = false;
    for (;;) {
        {
            std::lock_guard lock(mMutex);
            // Checked before every batch, so a long queue cannot run past the deadline by starting
            // one more request.
            if (mFinal && Clock::now() >= mDeadline) return Outcome::OutOfTime;
            if (mStopping && !mFinal && !finalAttempt) return Outcome::OutOfTime;
        }
        AnalyticsQueue::Batch batch;
        std::string error;
        if (!mQueue->Peek(mOptions.BatchSize, batch, error)) {
            fail("queue: " + error);
            return Outcome::Failed;
        }
        // A batch without events is still posted when it carries a dropped count; otherwise that
        // count would wait for the next event.
        if (batch.Events.empty() && batch.Dropped == 0) {
            if (delivered) mQueue->Checkpoint();
            return Outcome::Emptied;
        }
        if (!Post(BatchJson(batch, mQueue->InstallId()), error)) {
            fail(error);
            return Outcome::Failed;
        }
        // Delivered. Should the removal fail, the batch goes again and the receiver drops
        // the copies by their ids.
        if (!mQueue->Remove(batch, error)) {
            fail("queue: " + error);
            return Outcome::Failed;
        }
        delivered = true;
        mConsecutiveFailures = 0;
        std::lock_guard lock(mMutex);
        mStatus.Delivered += static_cast<std::int64_t>(batch.Events.size());
    }
}

bool AnalyticsUploader::Post(const std::string& body, std::string& error) {
    auto* multi = static_cast<CURLM*>(mMulti);
    auto* easy = static_cast<CURL*>(mEasy);
    long timeoutMs = static_cast<long>(mOptions.RequestTimeout.count());
    {
        std::lock_guard lock(mMutex);
        if (mFinal) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(mDeadline - Clock::now()).count();
            // In the final attempt a request gets no more than the time left: with 300 ms to go, a
            // 10000 ms timeout shrinks to 300. The floor of 1 matters because libcurl takes 0 as
            // no timeout.
            timeoutMs = std::clamp(static_cast<long>(left), 1L, timeoutMs);
        }
    }
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_reset(easy);
    curl_easy_setopt(easy, CURLOPT_URL, mOptions.Url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for timeouts, which would affect the whole process and not
    // just this thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    // libcurl keeps the pointer and does not copy the body, so the string must live until the
    // handle is removed below.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, DiscardBody);

    curl_multi_add_handle(multi, easy);
    bool abandoned = false;
    int running = 1;
    while (running > 0) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) break;
        if (running == 0) break;
        int waitMs = kPollMs;
        {
            std::lock_guard lock(mMutex);
            if (mFinal) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(mDeadline - Clock::now());
                abandoned = left.count() <= 0;
                // Sleeps no longer than the time left: with 80 ms to go the poll waits 80, with
                // 1000 it waits 250.
                waitMs = static_cast<int>(std::clamp<long long>(left.count(), 1, kPollMs));
            } else {
                abandoned = mStopping;
            }
        }
        if (abandoned) break;
        curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
    }
    CURLcode result = CURLE_OK;
    bool finished = false;
    int left = 0;
    // The transfer's own result is known only from this message. Without it, finished stays false
    // and the default CURLE_OK is not mistaken for success.
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
            result = message->data.result;
            finished = true;
        }
    }
    // Removal also cuts off an unfinished transfer. It comes before the header list is freed
    // because the handle still points to that list.
    curl_multi_remove_handle(multi, easy);
    curl_slist_free_all(headers);

    if (abandoned || !finished) {
        error = abandoned ? "abandoned at quit" : "the transfer did not finish";
        return false;
    }
    if (result != CURLE_OK) {
        error = curl_easy_strerror(result);
        return false;
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // CURLE_OK means only that an HTTP exchange completed. An error page or an unfollowed redirect
    // arrives that way too, so the status decides.
    if (status < 200 || status > 299) {
        error = "HTTP " + std::to_string(status);
        return false;
    }
    return true;
}

} // namespace engine
