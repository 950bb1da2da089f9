#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/platform/RemoteConfigDocument.h"
#include "engine/platform/RemoteConfigSchema.h"

namespace engine {

// Fetches one remote configuration document on a thread of its own, with libcurl, and
// checks it there. Addresses are http://, https:// or file://; redirects are followed to
// http(s) only. The thread never touches the game's state nor the log: the main thread
// takes the result when it is ready and decides what to do with it.
class RemoteConfigFetcher {
public:
    struct Options {
        std::chrono::milliseconds Timeout{3000};        // the whole transfer
        std::chrono::milliseconds ConnectTimeout{1500}; // until the server answers the connection
        std::size_t MaxBytes = 64 * 1024;               // a longer document is refused as it grows past this
    };

    struct Result {
        std::optional<RemoteConfigDocument> Document; // the checked document; empty when refused
        std::string Error;                            // why it was refused, one line
    };

    // Starts the transfer at once. An address of another scheme starts nothing: its
    // refusal is the result, ready at once.
    RemoteConfigFetcher(std::string url, RemoteConfigSchema schema, Options options);
    // Abandons a transfer still running (see Abandon), with a short grace.
    ~RemoteConfigFetcher();
    RemoteConfigFetcher(const RemoteConfigFetcher&) = delete;
    RemoteConfigFetcher& operator=(const RemoteConfigFetcher&) = delete;

    const std::string& Url() const { return mUrl; }

    // The result once the transfer has ended, handed out once; nullopt while it runs
    // (and after it was taken or the transfer abandoned).
    std::optional<Result> TakeResult();
    // Waits at most `limit` for the transfer to end; true when it has.
    bool WaitFor(std::chrono::milliseconds limit);
    // Tells the transfer to stop and waits at most `grace` for its thread. A thread that
    // has not ended by then is left to finish alone: it only holds state of its own.
    void Abandon(std::chrono::milliseconds grace);

    // Whether `url` names one of the schemes fetched: http://, https:// or file://.
    static bool IsSupportedUrl(std::string_view url);

private:
    struct Shared;

    std::string mUrl;
    std::shared_ptr<Shared> mShared;
    std::thread mThread;
};

} // namespace engine
