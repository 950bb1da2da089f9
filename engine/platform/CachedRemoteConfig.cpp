/*
 * Answers configuration reads from a document parsed out of the stored settings once, in the
 * constructor, and refreshes that stored copy through a background fetcher. StartRefresh creates
 * the fetcher, then Poll or Finish takes its result and passes it to Store. Store writes to the
 * settings and leaves mValues alone, so a fetched document is first read by the next object built
 * on those settings.
 */
#include "engine/platform/CachedRemoteConfig.h"

#include <cmath>
#include <limits>
#include <optional>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace engine {

CachedRemoteConfig::CachedRemoteConfig(Settings& settings, RemoteConfigSchema schema)
    : mSettings(settings), mSchema(std::move(schema)) {
    if (!mSettings.HasKey(CacheKey)) return;
    std::string error;
    // The cached text is checked against the current schema again. On failure mValues stays empty,
    // so reads answer their fallbacks.
    if (std::optional<RemoteConfigDocument> cached = RemoteConfigDocument::Parse(mSettings.GetString(CacheKey), mSchema, error))
        mValues = std::move(*cached);
    else
        Log::Warning(std::string("Remote configuration: the cached copy (") + CacheKey + ") is unusable (" + error +
                     "); using the defaults until the next fetch");
}

CachedRemoteConfig::~CachedRemoteConfig() = default;

// A value held as another type gives a null pointer from get_if and so answers the fallback, just
// as a missing key does.
std::string CachedRemoteConfig::GetString(const std::string& key, const std::string& fallback) const {
    const RemoteConfigDocument::Value* value = mValues.Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : fallback;
}

bool CachedRemoteConfig::GetBool(const std::string& key, bool fallback) const {
    const RemoteConfigDocument::Value* value = mValues.Find(key);
    const bool* flag = value ? std::get_if<bool>(value) : nullptr;
    return flag ? *flag : fallback;
}

float CachedRemoteConfig::GetFloat(const std::string& key, float fallback) const {
    const RemoteConfigDocument::Value* value = mValues.Find(key);
    const double* number = value ? std::get_if<double>(value) : nullptr;
    // The range is checked before the cast because converting a double beyond float's range is
    // undefined: 1e39 answers the fallback.
    if (!number || !std::isfinite(*number) || std::fabs(*number) > std::numeric_limits<float>::max()) return fallback;
    return static_cast<float>(*number);
}

void CachedRemoteConfig::StartRefresh(const std::string& url, RemoteConfigFetcher::Options options) {
    if (mRefresh) return;
    Log::Debug("Remote configuration: fetching " + url);
    mRefresh = std::make_unique<RemoteConfigFetcher>(url, mSchema, options);
}

bool CachedRemoteConfig::Poll() {
    if (!mRefresh) return false;
    std::optional<RemoteConfigFetcher::Result> result = mRefresh->TakeResult();
    if (!result) return false;
    // The URL is copied first because the fetcher is destroyed before Store runs.
    const std::string url = mRefresh->Url();
    mRefresh.reset();
    Store(*result, url);
    return true;
}

// The default 1000 ms splits into 750 ms of waiting and 250 ms of grace; a budget of 400 ms splits
// into 300 and 100.
void CachedRemoteConfig::Finish(std::chrono::milliseconds budget) {
    if (!mRefresh) return;
    // Most of the budget for the transfer to end by itself, the rest for it to stop.
    const auto grace = std::min(budget / 4, std::chrono::milliseconds(250));
    if (mRefresh->WaitFor(budget - grace) && Poll()) return;
    Log::Info("Remote configuration: the fetch of " + mRefresh->Url() +
              " did not end before quit; the cached values stay");
    mRefresh->Abandon(grace);
    mRefresh.reset();
}

void CachedRemoteConfig::Store(const RemoteConfigFetcher::Result& result, const std::string& url) {
    if (!result.Document) {
        Log::Warning("Remote configuration from " + url + " refused: " + result.Error + "; the cached values stay");
        return;
    }
    const std::string text = result.Document->ToJson();
    // An unchanged document causes no write or save.
    if (!mSettings.HasKey(CacheKey) || mSettings.GetString(CacheKey) != text) {
        mSettings.SetString(CacheKey, text);
        mSettings.Save();
    }
    Log::Info("Remote configuration from " + url + ": " + std::to_string(result.Document->Size()) +
              " values cached; they take effect at the next launch");
}

} // namespace engine
