/*
 * Checks that a data directory has one holder at a time, within a process and between processes.
 * Acquire returns an object whether or not it succeeds, and the tests read its status: Held, InUse
 * with the holder's process id, or Failed with an error text. The lock moves along with its object
 * and ends by Release or by the holder's death.
 */
#include "engine/platform/DataDirectoryLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "tests/engine/platform/TestDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::DataDirectoryLock;
using Status = DataDirectoryLock::Status;

TEST(DataDirectoryLock, OneHolderAtATimeUntilReleased) {
    TestDirectory dir;
    DataDirectoryLock first = DataDirectoryLock::Acquire(dir.Path());
    ASSERT_EQ(first.GetStatus(), Status::Held) << first.Error();
    EXPECT_TRUE(fs::exists(dir / DataDirectoryLock::FileName));

    // Refused although the same process holds the lock, so the holder reported is this process's
    // own id. A lock owned per process, such as a classic fcntl record lock, would let this
    // attempt through.
    DataDirectoryLock second = DataDirectoryLock::Acquire(dir.Path());
    EXPECT_EQ(second.GetStatus(), Status::InUse);
    EXPECT_EQ(second.Holder(), static_cast<long>(getpid()));

    // The moved-from object must report that it holds nothing, or two objects would claim one
    // lock.
    DataDirectoryLock moved = std::move(first); // still held, by its new owner
    EXPECT_FALSE(first.Held());
    EXPECT_EQ(DataDirectoryLock::Acquire(dir.Path()).GetStatus(), Status::InUse);

    moved.Release();
    DataDirectoryLock third = DataDirectoryLock::Acquire(dir.Path());
    EXPECT_EQ(third.GetStatus(), Status::Held) << third.Error();
}

// The lock holds between processes, and the kernel drops it when its holder dies, however
// it dies: a killed game never leaves its save locked.
TEST(DataDirectoryLock, AnotherProcessHoldsItUntilItDies) {
    TestDirectory dir;
    // The pipe orders the two processes: the child writes its byte after Acquire has returned, so
    // the parent's own attempt cannot come too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        DataDirectoryLock lock = DataDirectoryLock::Acquire(dir.Path());
        const char answer = lock.Held() ? 'y' : 'n';
        if (write(ready[1], &answer, 1) != 1) _exit(1);
        // pause returns after a handled signal, hence the loop. Falling through would make the
        // child run the parent's half of the test.
        for (;;) pause(); // until killed
    }
    // With the parent's copy of the write end closed, a child that dies before answering makes
    // read return 0 and the assert fail, instead of blocking.
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    ASSERT_EQ(answer, 'y');

    DataDirectoryLock refused = DataDirectoryLock::Acquire(dir.Path());
    EXPECT_EQ(refused.GetStatus(), Status::InUse);
    EXPECT_EQ(refused.Holder(), static_cast<long>(child)) << "the holder's id is in the lock file";

    kill(child, SIGKILL);
    int status = 0;
    // Right after kill the child may still be alive and holding the lock; once waitpid returns, it
    // has ended and its descriptors are closed.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    DataDirectoryLock after = DataDirectoryLock::Acquire(dir.Path());
    EXPECT_EQ(after.GetStatus(), Status::Held) << after.Error();
}

TEST(DataDirectoryLock, CreatesAMissingDirectoryAndReportsOneItCannotUse) {
    TestDirectory root;
    DataDirectoryLock created = DataDirectoryLock::Acquire(root / "share/skyport");
    EXPECT_EQ(created.GetStatus(), Status::Held) << created.Error();
    struct stat info {};
    ASSERT_EQ(stat((root / "share/skyport").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "the player's data stays private";

    WriteFile(root / "file", "x");
    // A path below a plain file, the file itself and an empty path. The first two errors must
    // contain the file's path, which file/skyport does as a prefix; the empty one has no path to
    // name.
    for (const std::string& unusable : {root / "file/skyport", root / "file", std::string()}) {
        DataDirectoryLock lock = DataDirectoryLock::Acquire(unusable);
        EXPECT_EQ(lock.GetStatus(), Status::Failed) << unusable;
        EXPECT_FALSE(lock.Error().empty()) << unusable;
        if (!unusable.empty()) {
            EXPECT_NE(lock.Error().find(root / "file"), std::string::npos) << lock.Error();
        }
    }
}

} // namespace
