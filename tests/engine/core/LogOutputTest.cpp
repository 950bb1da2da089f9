#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Standard output carries only what a command prints (a summary, a settings dump), so a
// log line of any level, info and debug included, goes to standard error.
TEST(LogOutput, EveryLevelWritesToStandardErrorAndNeverToStandardOutput) {
    const LogLevel before = Log::Level();
    Log::SetLevel(LogLevel::Debug);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Log::Debug("a debug line");
    Log::Info("an info line");
    Log::Warning("a warning line");
    Log::Error("an error line");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    Log::SetLevel(before);
    EXPECT_EQ(out, "");
    for (const char* line : {"a debug line", "an info line", "a warning line", "an error line"})
        EXPECT_NE(err.find(line), std::string::npos) << line;
}

} // namespace
} // namespace engine
