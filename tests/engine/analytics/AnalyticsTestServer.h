#pragma once
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

// An analytics endpoint on the loopback interface, run by the test itself. Its port is
// chosen at once, held by a socket that does not listen, so until Up() connections are
// refused, as with a server that is down. Like a real receiver it keeps each event once, by its id,
// in the order of first arrival.
class AnalyticsTestServer {
public:
    enum class Answer {
        Accept,      // keeps the events, 200
        Refuse,      // keeps nothing, 500
        LoseAnswer,  // keeps the events, then answers 500 (as if the answer were lost)
        RedirectFile // keeps nothing, 302 to a file:// URL
    };

    struct Request {
        int Status = 0;
        std::string ContentType;
        nlohmann::json Body;
    };

    AnalyticsTestServer() {
        mServer.Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
            Handle(request, response);
        });
        mPlaceholder = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        const bool bound = mPlaceholder >= 0 && bind(mPlaceholder, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                           getsockname(mPlaceholder, reinterpret_cast<sockaddr*>(&address), &size) == 0;
        EXPECT_TRUE(bound);
        mPort = ntohs(address.sin_port);
    }

    ~AnalyticsTestServer() {
        ReleaseHanging();
        // stop() only reaches a server that already listens.
        if (mThread.joinable())
            while (!mServer.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        mServer.stop();
        if (mThread.joinable()) mThread.join();
        if (mPlaceholder >= 0) close(mPlaceholder);
    }

    AnalyticsTestServer(const AnalyticsTestServer&) = delete;
    AnalyticsTestServer& operator=(const AnalyticsTestServer&) = delete;

    // Listens from the moment it returns.
    void Up() {
        close(mPlaceholder);
        mPlaceholder = -1;
        ASSERT_TRUE(mServer.bind_to_port("127.0.0.1", mPort));
        mThread = std::thread([this] { mServer.listen_after_bind(); });
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(mPort) + "/events"; }
    int Port() const { return mPort; }

    // The next `count` requests get `answer`; the ones after it are accepted.
    void AnswerNext(int count, Answer answer) {
        std::lock_guard lock(mMutex);
        mBadAnswers = count;
        mBadAnswer = answer;
    }

    // Requests wait without an answer until ReleaseHanging.
    void Hang() {
        std::lock_guard lock(mMutex);
        mHang = true;
    }
    void ReleaseHanging() {
        {
            std::lock_guard lock(mMutex);
            mHang = false;
        }
        mWake.notify_all();
    }

    // The events kept, each once.
    std::vector<nlohmann::json> Kept() const {
        std::lock_guard lock(mMutex);
        return mKept;
    }
    std::vector<Request> Requests() const {
        std::lock_guard lock(mMutex);
        return mRequests;
    }
    // Requests that arrived, including those still waiting for an answer.
    int Arrived() const {
        std::lock_guard lock(mMutex);
        return mArrived;
    }
    // Every event id that arrived, copies included.
    std::vector<std::string> ArrivedIds() const {
        std::lock_guard lock(mMutex);
        return mArrivedIds;
    }

private:
    void Handle(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mMutex);
        ++mArrived;
        mWake.wait(lock, [this] { return !mHang; });
        Request seen;
        seen.ContentType = request.get_header_value("Content-Type");
        seen.Body = nlohmann::json::parse(request.body, nullptr, false);
        Answer answer = Answer::Accept;
        if (mBadAnswers > 0) {
            --mBadAnswers;
            answer = mBadAnswer;
        }
        if (answer == Answer::Accept || answer == Answer::LoseAnswer) Keep(seen.Body);
        if (seen.Body.is_object() && seen.Body.contains("events"))
            for (const auto& e : seen.Body["events"]) mArrivedIds.push_back(e.value("id", ""));
        switch (answer) {
        case Answer::Accept: response.status = 200; break;
        case Answer::Refuse:
        case Answer::LoseAnswer: response.status = 500; break;
        case Answer::RedirectFile:
            response.status = 302;
            response.set_header("Location", "file:///etc/passwd");
            break;
        }
        seen.Status = response.status;
        mRequests.push_back(std::move(seen));
    }

    void Keep(const nlohmann::json& body) {
        if (!body.is_object() || !body.contains("events") || !body["events"].is_array()) return;
        for (const auto& e : body["events"]) {
            const std::string id = e.value("id", "");
            if (mKeptIds.insert(id).second) mKept.push_back(e);
        }
    }

    httplib::Server mServer;
    int mPort = -1;
    int mPlaceholder = -1;
    std::thread mThread;

    mutable std::mutex mMutex;
    std::condition_variable mWake;
    int mBadAnswers = 0;
    Answer mBadAnswer = Answer::Accept;
    bool mHang = false;
    int mArrived = 0;
    std::vector<Request> mRequests;
    std::vector<nlohmann::json> mKept;
    std::set<std::string> mKeptIds;
    std::vector<std::string> mArrivedIds;
};

// Waits for `condition` to hold, for at most a generous deadline; true when it did.
inline bool WaitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
