// Runs the game program built beside the tests with arguments, and collects what it writes.
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace testsupport {

struct ProgramRun {
    int status = -1;     // the exit status, -1 when it did not exit normally
    std::string output;  // standard output and error, interleaved
};

// Runs a shell command line (standard error joined to its output).
inline ProgramRun RunShell(const std::string& command) {
    ProgramRun r;
    const std::string cmd = command + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline ProgramRun RunTether(const std::string& args) { return RunShell(std::string(TETHER_BINARY) + " " + args); }

}  // namespace testsupport
