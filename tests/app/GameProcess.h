#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/platform/TestDirectory.h"

// The game's executable run as a process of its own, the way a player or a script runs it.
class GameProcess {
public:
    struct Options {
        // Blocked in the game process from its first instruction on, so a signal sent at once
        // waits for the moment the game lets it in.
        std::vector<int> BlockedSignals;
        // Runs in the new process right before the game starts; false: exit 126 instead.
        std::function<bool()> Prepare;
    };
    struct Result {
        bool Exited = false; // false: ended by a signal (or never ended)
        int ExitCode = -1;
        std::string Out;
        std::string Err;
        // The lines the game wrote to standard error.
        std::vector<std::string> ErrLines() const {
            std::vector<std::string> lines;
            std::size_t start = 0;
            for (std::size_t end; (end = Err.find('\n', start)) != std::string::npos; start = end + 1)
                lines.push_back(Err.substr(start, end - start));
            if (start < Err.size()) lines.push_back(Err.substr(start));
            return lines;
        }
    };

    explicit GameProcess(std::vector<std::string> args) : GameProcess(std::move(args), Options{}) {}
    GameProcess(std::vector<std::string> args, const Options& options) {
        const std::string out = mOutput / "out";
        const std::string err = mOutput / "err";
        sigset_t blocked, previous;
        sigemptyset(&blocked);
        for (int signal : options.BlockedSignals) sigaddset(&blocked, signal);
        pthread_sigmask(SIG_BLOCK, &blocked, &previous);
        mPid = fork();
        if (mPid == 0) {
            // The output files are opened first: Prepare may take away the right to open them.
            const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (outFile < 0 || errFile < 0 || dup2(outFile, 1) < 0 || dup2(errFile, 2) < 0) _exit(125);
            if (options.Prepare && !options.Prepare()) _exit(126);
            std::vector<char*> argv{const_cast<char*>(SKYPORT_EXECUTABLE)};
            for (std::string& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        EXPECT_GT(mPid, 0) << "fork failed";
    }
    ~GameProcess() {
        if (mPid > 0 && !mDone) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t Pid() const { return mPid; }
    void Signal(int signal) const { kill(mPid, signal); }

    // Waits for the game to end. One that has not ended after a minute is hung: it is killed
    // and the test fails.
    Result Wait() {
        Result result;
        if (mPid <= 0) return result;
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        pid_t ended = 0;
        while ((ended = waitpid(mPid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (ended == 0) {
            ADD_FAILURE() << "the game did not end; killed it";
            kill(mPid, SIGKILL);
            waitpid(mPid, &status, 0);
        }
        mDone = true;
        result.Exited = ended == mPid && WIFEXITED(status);
        result.ExitCode = result.Exited ? WEXITSTATUS(status) : -1;
        result.Out = ReadFile(mOutput / "out");
        result.Err = ReadFile(mOutput / "err");
        return result;
    }

    // Runs the game to its end.
    static Result Run(std::vector<std::string> args, const Options& options = {}) {
        GameProcess game(std::move(args), options);
        return game.Wait();
    }

private:
    TestDirectory mOutput;
    pid_t mPid = -1;
    bool mDone = false;
};
