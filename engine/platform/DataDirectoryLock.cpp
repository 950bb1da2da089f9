#include "engine/platform/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/platform/DataDirectory.h"

namespace engine {

namespace {

// The process id a holder wrote into the lock file; 0 when it is not (yet) there.
long ReadHolder(int file) {
    char text[32] = {};
    const ssize_t size = ::pread(file, text, sizeof text - 1, 0);
    if (size <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return end != text && pid > 0 ? pid : 0;
}

} // namespace

DataDirectoryLock DataDirectoryLock::Acquire(const std::string& directory) {
    DataDirectoryLock lock;
    if (directory.empty()) {
        lock.mError = "no data directory given";
        return lock;
    }
    if (!DataDirectory::Create(directory, lock.mError)) return lock;

    std::string path = directory;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    path += std::string("/") + FileName;

    // Not inherited by programs the game starts: the lock is the game's alone.
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) {
        lock.mError = path + ": " + std::strerror(errno);
        return lock;
    }
    // A lock of the open file itself (not of the process), so a second lock object of this
    // process is refused as a second process is.
    int rc;
    while ((rc = ::flock(file, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        if (errno == EWOULDBLOCK) {
            lock.mStatus = Status::InUse;
            lock.mHolder = ReadHolder(file);
        } else {
            lock.mError = path + ": cannot lock (" + std::strerror(errno) + ")";
        }
        ::close(file);
        return lock;
    }

    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    if (::ftruncate(file, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(file, pid.data(), pid.size(), 0);
    }
    lock.mFile = file;
    lock.mStatus = Status::Held;
    return lock;
}

DataDirectoryLock::~DataDirectoryLock() { Release(); }

DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept
    : mFile(std::exchange(other.mFile, -1)), mStatus(std::exchange(other.mStatus, Status::Failed)),
      mHolder(std::exchange(other.mHolder, 0)), mError(std::move(other.mError)) {}

DataDirectoryLock& DataDirectoryLock::operator=(DataDirectoryLock&& other) noexcept {
    if (this != &other) {
        Release();
        mFile = std::exchange(other.mFile, -1);
        mStatus = std::exchange(other.mStatus, Status::Failed);
        mHolder = std::exchange(other.mHolder, 0);
        mError = std::move(other.mError);
    }
    return *this;
}

void DataDirectoryLock::Release() {
    if (mFile >= 0) {
        // The id goes with the lock, so a stale id never names a later holder.
        [[maybe_unused]] const int cleared = ::ftruncate(mFile, 0);
        ::close(mFile); // closing the only descriptor of the open file drops the lock
    }
    mFile = -1;
    if (mStatus == Status::Held) mStatus = Status::Failed;
}

} // namespace engine
