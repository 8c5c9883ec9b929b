// tether: the game. See --help.
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/LevelReport.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    // Leaves out argv[0], the program name.
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    // Tested before help, so a faulty command line exits with 2 even when help is also asked for.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tether: %s\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    // The report returns its own exit code, and no App is built.
    if (parsed.options.levelReport) return RunLevelReport(parsed.options);
    App app(parsed.options);
    return app.Run();
}
