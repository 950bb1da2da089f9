#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// The engine's log. Warnings and errors always go to the error log (stderr);
// lower levels are printed when the level allows. Tests capture lines with LogCapture.
class Log {
public:
    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // "debug", "info", "warning", "error", "off"; returns false for anything else.
    static bool ParseLevel(std::string_view text, LogLevel& out);
    static const char* LevelName(LogLevel level);
};

struct LogLine {
    LogLevel Level;
    std::string Message;
};

// While alive, every line written to the log is also recorded here (whatever the level),
// and nothing is printed. Captures nest; the innermost one records.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return mLines; }
    std::vector<std::string> Errors() const;
    std::vector<std::string> Warnings() const;
    bool Contains(std::string_view text) const;
    void Clear() { mLines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> mLines;
    LogCapture* mPrevious;
};

} // namespace engine
