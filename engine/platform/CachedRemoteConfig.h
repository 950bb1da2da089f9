#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/platform/RemoteConfig.h"
#include "engine/platform/RemoteConfigDocument.h"
#include "engine/platform/RemoteConfigFetcher.h"
#include "engine/platform/RemoteConfigSchema.h"

namespace engine {

class Settings;

// The remote configuration of a real run. It answers from the document that the last
// successful fetch left in the stored settings (under CacheKey), read once when it is
// made; with no cache every read answers its fallback. A refresh fetches the document
// anew in the background and, once it has arrived and passed its checks, stores it for
// the next launch: the values of this run never change under the game, and start-up
// never waits on the network.
//
// Everything here runs on the main thread, the thread that owns the settings: the fetch
// hands its checked document over, and Poll() writes it.
class CachedRemoteConfig final : public RemoteConfig {
public:
    static constexpr const char* CacheKey = "RemoteConfigCache";

    // `schema`: the keys the game reads, each with its type; a document that gives one
    // of them another type is refused. A cache that does not pass (written by a build
    // that read a key as another type) is ignored with one warning.
    CachedRemoteConfig(Settings& settings, RemoteConfigSchema schema);
    // A refresh still running is abandoned (briefly waited for, never stored).
    ~CachedRemoteConfig() override;
    CachedRemoteConfig(const CachedRemoteConfig&) = delete;
    CachedRemoteConfig& operator=(const CachedRemoteConfig&) = delete;

    std::string GetString(const std::string& key, const std::string& fallback) const override;
    bool GetBool(const std::string& key, bool fallback) const override;
    // A number of the document as a float; the fallback for one a float cannot hold.
    float GetFloat(const std::string& key, float fallback) const override;

    // The values this run answers with.
    std::size_t ValueCount() const { return mValues.Size(); }

    // Starts fetching the document at `url` (http://, https:// or file://) in the
    // background. Ignored while a refresh runs.
    void StartRefresh(const std::string& url, RemoteConfigFetcher::Options options = {});
    // Once per frame: when the refresh has ended, stores its document as the cache of the
    // next launch (committing the settings), or, when the document was refused, writes
    // one warning and keeps the cache as it was. True when a refresh ended here.
    bool Poll();
    // At quit: gives a running refresh up to `budget` in all to end and be stored, then
    // abandons it.
    void Finish(std::chrono::milliseconds budget = std::chrono::milliseconds(1000));
    bool Refreshing() const { return mRefresh != nullptr; }

private:
    void Store(const RemoteConfigFetcher::Result& result, const std::string& url);

    Settings& mSettings;
    RemoteConfigSchema mSchema;
    RemoteConfigDocument mValues;
    std::unique_ptr<RemoteConfigFetcher> mRefresh;
};

} // namespace engine
