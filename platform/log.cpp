/*
 * Each logging call ends in Write, which hands the line to the registered captures first and then,
 * unless quiet, to standard error.
 */
#include "platform/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
// The log is the one process-wide sink; the game runs on one thread.
struct Sink {
    std::vector<LogCapture*> captures;
    bool quiet = false;
};
// Built on first use, so logging works during static start-up, and a static LogCapture is
// destroyed before the sink it unregisters from.
Sink& sink() {
    static Sink s;
    return s;
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::SetQuiet(bool quiet) { sink().quiet = quiet; }
bool Log::IsQuiet() { return sink().quiet; }

void Log::Write(LogLevel level, std::string_view text) {
    Sink& s = sink();
    for (LogCapture* c : s.captures) c->_lines.push_back({level, std::string(text)});
    if (s.quiet) return;
    const char* tag = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
    // A string_view need not end in a null, so the length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
}

LogCapture::LogCapture() { sink().captures.push_back(this); }
LogCapture::~LogCapture() {
    auto& c = sink().captures;
    // Removal is by address, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }
// Counts lines whose whole text is equal; a substring does not match.
int LogCapture::count(std::string_view text) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(),
                                          [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace engine
