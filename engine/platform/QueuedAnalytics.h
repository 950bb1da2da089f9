#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Analytics.h"
#include "engine/platform/AnalyticsQueue.h"
#include "engine/platform/AnalyticsUploader.h"

namespace engine {

// Analytics that survive a game without network: every report is one committed row of the
// data directory's AnalyticsQueue (and a debug log line), and, once StartDelivery named an
// endpoint, an AnalyticsUploader sends the queue from its own thread. Without an endpoint
// nothing is sent and no thread runs; the events wait for a launch that has one.
//
// Event names: "level_started", "level_completed", "level_failed", and named events as
// given ("haptick_enabled"). Each event carries a new random id, the install id of the data
// directory, the id of this launch (a new random one per Open), the time and the version.
class QueuedAnalytics : public Analytics {
public:
    struct Options {
        std::string Version;             // the game's version, sent with each event
        AnalyticsQueue::Options Queue;   // the bound
        // Milliseconds since 1970-01-01 UTC; the system clock when empty.
        std::function<std::int64_t()> Now;
    };

    // Opens the queue of `directory`. nullptr with one error line when it cannot be opened
    // (the game then reports to another backend).
    static std::unique_ptr<QueuedAnalytics> Open(const std::string& directory, const Options& options);

    // Stops delivery without a last attempt; FinishDelivery first gives it one.
    ~QueuedAnalytics() override;
    QueuedAnalytics(const QueuedAnalytics&) = delete;
    QueuedAnalytics& operator=(const QueuedAnalytics&) = delete;

    void LevelStarted(int levelNumber) override;
    void LevelCompleted(int levelNumber) override;
    void LevelFailed(int levelNumber) override;
    void Event(std::string_view name, int levelNumber) override;

    // Starts sending the queue to options.Url. False, with one warning line, when the URL is
    // not http(s) (nothing is sent then); true at once when delivery already runs.
    bool StartDelivery(const AnalyticsUploader::Options& options);
    bool Delivering() const { return mUploader != nullptr; }
    // How delivery goes; all zero without it.
    AnalyticsUploader::Status DeliveryStatus() const { return mUploader ? mUploader->GetStatus() : AnalyticsUploader::Status{}; }
    // At quit: the uploader's one last attempt of at most `budget`, then it stops. What it
    // could not send stays queued (one info line says how much and why). A no-op without
    // delivery.
    void FinishDelivery(std::chrono::milliseconds budget);

    const std::string& SessionId() const { return mSession; }
    const std::string& InstallId() const { return mQueue->InstallId(); }
    // Events waiting for delivery.
    int QueuedCount() { return mQueue->Count(); }

private:
    QueuedAnalytics() = default;
    void Record(std::string_view name, int levelNumber, std::string_view logText);

    std::string mDirectory;
    Options mOptions;
    std::string mSession;
    std::unique_ptr<AnalyticsQueue> mQueue;
    std::unique_ptr<AnalyticsUploader> mUploader;
};

} // namespace engine
