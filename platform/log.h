// The platform log: info, warning and error lines to standard error, with a capture for tests.
// Lines are written in the order they are logged; a capture sees every line logged while it lives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    // Silences standard error (captures still see every line); the tests use it to keep output short.
    static void SetQuiet(bool quiet);
    static bool IsQuiet();
};

// Sets the quiet flag for as long as it lives, then puts back the flag it found: code that silences
// the log for a while (a content check, a test) never leaves the process quieter or louder.
class QuietLog {
public:
    explicit QuietLog(bool quiet = true) : _was(Log::IsQuiet()) { Log::SetQuiet(quiet); }
    ~QuietLog() { Log::SetQuiet(_was); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    bool _was;
};

// Records every line logged while it is alive. Captures nest; each sees all lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return _lines; }
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { _lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> _lines;
};

}  // namespace engine
