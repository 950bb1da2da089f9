/*
 * Stamps each report with ids, time and version, appends it to the queue and then wakes the
 * uploader if there is one. Instances come from Open, which sets up mQueue and mOptions.Now; the
 * other methods use both without a check. The queue outlives delivery, so events can still be
 * recorded after FinishDelivery, and StartDelivery can be called again.
 */
#include "engine/platform/QueuedAnalytics.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

std::int64_t SystemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

std::unique_ptr<QueuedAnalytics> QueuedAnalytics::Open(const std::string& directory, const Options& options) {
    // std::make_unique cannot reach the private constructor, hence the plain new.
    std::unique_ptr<QueuedAnalytics> analytics(new QueuedAnalytics());
    analytics->mQueue = AnalyticsQueue::Open(directory, options.Queue);
    if (!analytics->mQueue) return nullptr; // the reason is logged
    analytics->mDirectory = directory;
    analytics->mOptions = options;
    // Filled in here so that Record can call Now without a check; calling an empty std::function
    // throws.
    if (!analytics->mOptions.Now) analytics->mOptions.Now = SystemNowMs;
    analytics->mSession = AnalyticsQueue::NewId();
    return analytics;
}

QueuedAnalytics::~QueuedAnalytics() = default;

void QueuedAnalytics::LevelStarted(int levelNumber) {
    Record("level_started", levelNumber, "level started " + std::to_string(levelNumber));
}

void QueuedAnalytics::LevelCompleted(int levelNumber) {
    Record("level_completed", levelNumber, "level completed " + std::to_string(levelNumber));
}

void QueuedAnalytics::LevelFailed(int levelNumber) {
    Record("level_failed", levelNumber, "level failed " + std::to_string(levelNumber));
}

void QueuedAnalytics::Event(std::string_view name, int levelNumber) {
    Record(name, levelNumber, "event " + std::string(name) + " " + std::to_string(levelNumber));
}

void QueuedAnalytics::Record(std::string_view name, int levelNumber, std::string_view logText) {
    Log::Debug("Analytics: " + std::string(logText));
    QueuedEvent event;
    event.Id = AnalyticsQueue::NewId();
    event.Name = std::string(name);
    event.LevelNumber = levelNumber;
    event.TimeMs = mOptions.Now();
    event.Session = mSession;
    event.Version = mOptions.Version;
    std::string error;
    // A failed append drops the event with a warning and skips Notify; the caller is not told.
    if (!mQueue->Append(event, error)) {
        Log::Warning("Analytics: could not queue " + event.Name + " in " + mQueue->Path() + " (" + error + ")");
        return;
    }
    if (mUploader) mUploader->Notify();
}

bool QueuedAnalytics::StartDelivery(const AnalyticsUploader::Options& options) {
    if (mUploader) return true;
    // The uploader is given the directory, not mQueue. A null result leaves Delivering false, so a
    // later call tries again.
    mUploader = AnalyticsUploader::Start(mDirectory, options);
    return mUploader != nullptr;
}

void QueuedAnalytics::FinishDelivery(std::chrono::milliseconds budget) {
    if (!mUploader) return;
    mUploader->Finish(budget);
    // Read after Finish, to include the last attempt, and before reset destroys the uploader.
    const AnalyticsUploader::Status status = mUploader->GetStatus();
    mUploader.reset();
    Log::Debug("Analytics: delivered " + std::to_string(status.Delivered) + " events");
    const int left = mQueue->Count();
    if (left > 0) {
        const std::string why = status.LastError.empty() ? "" : " (last try: " + status.LastError + ")";
        Log::Info("Analytics: " + std::to_string(left) + " events stay queued for the next launch" + why);
    }
}

} // namespace engine
