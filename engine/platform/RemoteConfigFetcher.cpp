#include "engine/platform/RemoteConfigFetcher.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <system_error>

#include <curl/curl.h>

#include "engine/platform/CurlGlobal.h"

namespace engine {

// What the transfer's thread and its owner share. The thread holds its own reference, so
// an abandoned thread that ends late writes into memory that is still there.
struct RemoteConfigFetcher::Shared {
    std::atomic<bool> Cancel{false};
    std::mutex Mutex;
    std::condition_variable Ended;
    bool Done = false;             // guarded by Mutex
    std::optional<Result> Outcome; // guarded by Mutex
};

namespace {

// The body as it arrives, cut off when it grows past the limit or the owner gives up.
struct Transfer {
    std::string Body;
    std::size_t MaxBytes = 0;
    bool TooLarge = false;
    const std::atomic<bool>* Cancel = nullptr;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.Cancel->load()) return 0;
    if (transfer.Body.size() + bytes > transfer.MaxBytes) {
        transfer.TooLarge = true;
        return 0; // stops the transfer at once
    }
    transfer.Body.append(data, bytes);
    return bytes;
}

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// "https" of "HTTPS://example.com/a"; empty when the address has no scheme.
std::string LowerScheme(std::string_view url) {
    const std::size_t end = url.find("://");
    return end == std::string_view::npos ? std::string() : Lowercase(url.substr(0, end));
}

std::string KiloBytes(std::size_t bytes) { return std::to_string(bytes / 1024) + " KB"; }

RemoteConfigFetcher::Result Refused(std::string why) {
    RemoteConfigFetcher::Result result;
    result.Error = std::move(why);
    return result;
}

RemoteConfigFetcher::Result Fetch(const std::string& url, const RemoteConfigSchema& schema,
                                  const RemoteConfigFetcher::Options& options, const std::atomic<bool>& cancel) {
    if (!CurlGlobal::Init()) return Refused("libcurl could not be set up");
    CURL* curl = curl_easy_init();
    if (!curl) return Refused("libcurl could not start a transfer");

    Transfer transfer;
    transfer.MaxBytes = options.MaxBytes;
    transfer.Cancel = &cancel;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A server may move the document to another server, never onto this machine's files.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // timeouts without signals: we are not the main thread
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.Timeout.count()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.ConnectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.MaxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Skyport");

    // Driven step by step rather than by curl_easy_perform, so that an owner giving up is
    // heard within one short wait, whatever the transfer is waiting for.
    CURLcode code = CURLE_FAILED_INIT;
    if (CURLM* multi = curl_multi_init()) {
        curl_multi_add_handle(multi, curl);
        int running = 1;
        while (running && !cancel.load()) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) break;
            if (running) curl_multi_poll(multi, nullptr, 0, 50, nullptr);
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE && message->easy_handle == curl) code = message->data.result;
        curl_multi_remove_handle(multi, curl);
        curl_multi_cleanup(multi);
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    const char* scheme = nullptr;
    curl_easy_getinfo(curl, CURLINFO_SCHEME, &scheme);
    const std::string answered = scheme ? Lowercase(scheme) : std::string();
    const bool http = answered == "http" || answered == "https"; // file:// has no status
    curl_easy_cleanup(curl);

    if (cancel.load()) return Refused("abandoned");
    if (transfer.TooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return Refused("the document is larger than " + KiloBytes(options.MaxBytes));
    if (code == CURLE_OPERATION_TIMEDOUT)
        return Refused("no complete answer within " + std::to_string(options.Timeout.count()) + " ms");
    if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_TOO_MANY_REDIRECTS)
        return Refused(std::string("redirected where it is not followed (") +
                       (errorText[0] ? errorText : curl_easy_strerror(code)) + ")");
    if (code != CURLE_OK) return Refused(errorText[0] ? errorText : curl_easy_strerror(code));
    if (http && (status < 200 || status > 299)) return Refused("HTTP status " + std::to_string(status));

    RemoteConfigFetcher::Result result;
    result.Document = RemoteConfigDocument::Parse(transfer.Body, schema, result.Error);
    return result;
}

} // namespace

bool RemoteConfigFetcher::IsSupportedUrl(std::string_view url) {
    const std::string scheme = LowerScheme(url);
    return scheme == "http" || scheme == "https" || scheme == "file";
}

RemoteConfigFetcher::RemoteConfigFetcher(std::string url, RemoteConfigSchema schema, Options options)
    : mUrl(std::move(url)), mShared(std::make_shared<Shared>()) {
    if (!IsSupportedUrl(mUrl)) {
        mShared->Outcome = Refused("only http://, https:// and file:// addresses are fetched");
        mShared->Done = true;
        return;
    }
    try {
        mThread = std::thread([shared = mShared, url = mUrl, schema = std::move(schema), options] {
            Result result = Fetch(url, schema, options, shared->Cancel);
            {
                std::lock_guard lock(shared->Mutex);
                shared->Outcome = std::move(result);
                shared->Done = true;
            }
            shared->Ended.notify_all();
        });
    } catch (const std::system_error& e) {
        mShared->Outcome = Refused(std::string("no thread for the fetch (") + e.what() + ")");
        mShared->Done = true;
    }
}

RemoteConfigFetcher::~RemoteConfigFetcher() { Abandon(std::chrono::milliseconds(250)); }

std::optional<RemoteConfigFetcher::Result> RemoteConfigFetcher::TakeResult() {
    std::optional<Result> result;
    {
        std::lock_guard lock(mShared->Mutex);
        if (!mShared->Done || mShared->Cancel.load()) return std::nullopt;
        result = std::move(mShared->Outcome);
        mShared->Outcome.reset();
    }
    if (result && mThread.joinable()) mThread.join(); // it has handed its result over: ending now
    return result;
}

bool RemoteConfigFetcher::WaitFor(std::chrono::milliseconds limit) {
    std::unique_lock lock(mShared->Mutex);
    return mShared->Ended.wait_for(lock, limit, [this] { return mShared->Done; });
}

void RemoteConfigFetcher::Abandon(std::chrono::milliseconds grace) {
    mShared->Cancel = true;
    if (!mThread.joinable()) return;
    if (WaitFor(grace)) mThread.join();
    else mThread.detach(); // ends on its own; everything it touches is its own or shared
}

} // namespace engine
