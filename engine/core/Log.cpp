/*
 * Sends each line to one place: the innermost live LogCapture, or standard error when there is
 * none. The threshold and the capture pointer are shared by the whole program and have no lock.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
LogLevel gLevel = LogLevel::Info;
LogCapture* gCapture = nullptr;
} // namespace

void Log::Debug(std::string_view m) { Write(LogLevel::Debug, m); }
void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::Write(LogLevel level, std::string_view message) {
    // Tested before the threshold, so a debug line is captured even while the level is Info.
    if (gCapture) {
        gCapture->mLines.push_back({level, std::string(message)});
        return;
    }
    // At Warning (2), an Info line (1) is dropped and an Error line (3) printed. Off (4) is above
    // the other levels, so it silences errors too.
    if (level < gLevel) return;
    // Every log line goes to standard error: standard output carries only what a command
    // was asked to print (a summary, a settings dump), so it stays machine-readable.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetLevel(LogLevel level) { gLevel = level; }
LogLevel Log::Level() { return gLevel; }

// The match is exact and case-sensitive; on failure `out` keeps its old value.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        if (text == LevelName(l)) {
            out = l;
            return true;
        }
    }
    return false;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Off: return "off";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

// Captures form a stack linked through mPrevious, so they must be destroyed in the reverse order
// of their creation.
LogCapture::LogCapture() : mPrevious(gCapture) { gCapture = this; }
LogCapture::~LogCapture() { gCapture = mPrevious; }

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (const auto& l : mLines)
        if (l.Level == LogLevel::Error) out.push_back(l.Message);
    return out;
}

std::vector<std::string> LogCapture::Warnings() const {
    std::vector<std::string> out;
    for (const auto& l : mLines)
        if (l.Level == LogLevel::Warning) out.push_back(l.Message);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& l : mLines)
        if (l.Message.find(text) != std::string::npos) return true;
    return false;
}

} // namespace engine
