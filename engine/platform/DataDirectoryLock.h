#pragma once
#include <string>

namespace engine {

// An exclusive claim on a data directory for as long as the object lives, so that two
// copies of the game never play on one save: the second one finds the directory in use
// instead of overwriting the first one's progress.
//
// The claim is a lock on the file `settings.lock` beside the stored settings, held through
// an open file that the kernel releases when the process ends, however it ends: a crash or
// a kill never leaves the save locked. The file holds the process id of the holder, for the
// message a second copy shows. It stays in the directory when the lock is released (removing
// it could let two processes lock two different files of the same name).
class DataDirectoryLock {
public:
    static constexpr const char* FileName = "settings.lock";

    enum class Status {
        Held,   // this object holds the directory
        InUse,  // someone else holds it: another process, or another lock object
        Failed, // the lock file could not be made or locked; Error() says why
    };

    // Creates `directory` (and its missing parents, private to the player) when missing and
    // takes the lock at once if it is free; never waits for it.
    static DataDirectoryLock Acquire(const std::string& directory);

    // Holds nothing (Failed, with no error), as does a lock once released.
    DataDirectoryLock() = default;
    ~DataDirectoryLock();
    DataDirectoryLock(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock& operator=(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    Status GetStatus() const { return mStatus; }
    bool Held() const { return mStatus == Status::Held; }
    // With InUse: the process id the holder wrote into the lock file, 0 when unknown.
    long Holder() const { return mHolder; }
    // With Failed: what could not be done, naming the path.
    const std::string& Error() const { return mError; }

    // Gives the directory up now (the destructor does the same).
    void Release();

private:
    int mFile = -1;
    Status mStatus = Status::Failed;
    long mHolder = 0;
    std::string mError;
};

} // namespace engine
