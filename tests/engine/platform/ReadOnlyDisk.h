#pragma once
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// Makes `dir` (a TestDirectory's path, with the files in it) read-only for the calling
// process from now on, as a read-only disk is. Call it in a child process: it changes the
// process for good. For root, whom file permissions do not stop, the directory is mounted
// read-only in a mount namespace of the process's own (writes fail as on a read-only disk),
// or, where that is not allowed, the process becomes the unprivileged user "nobody" who may
// read the files but not write them; any other user loses the write permission of the
// directory and its files (TestDirectory gives it back). Returns false when none of these
// works.
inline bool MakeReadOnlyForThisProcess(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
            ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0)
            return true;
        const fs::perms readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read;
        fs::permissions(dir, readable | fs::perms::group_exec | fs::perms::others_exec, ec);
        for (const auto& entry : fs::directory_iterator(dir, ec)) fs::permissions(entry.path(), readable, ec);
        constexpr uid_t kNobody = 65534;
        return !ec && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
    }
    const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::permissions(entry.path(), write, fs::perm_options::remove, ec);
    fs::permissions(dir, write, fs::perm_options::remove, ec);
    return !ec;
}
