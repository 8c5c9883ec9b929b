// The command line: what it accepts, and that a bad argument means usage and status 2.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/Options.h"

TEST(Options, ParsesTheFlagsAndRejectsBadValues) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    const Case cases[] = {
        {{"--headless", "--frames", "600"}, true},
        {{"--screen", "720x1280", "--seed", "7", "--level", "31"}, true},
        {{"--data-dir", "/tmp/x", "--script", "a.json", "--screenshot", "b.png"}, true},
        {{"--frames"}, false},
        {{"--frames", "-1"}, false},
        {{"--frames", "12x"}, false},
        {{"--screen", "720"}, false},
        {{"--screen", "0x0"}, false},
        {{"--level", "0"}, false},
        {{"--seed", "abc"}, false},
        {{"--bad-flag"}, false},
    };
    for (const Case& c : cases) {
        ParseResult r = ParseOptions(c.args);
        EXPECT_EQ(r.error.empty(), c.ok) << (c.args.empty() ? "" : c.args[0]) << ": " << r.error;
    }
    ParseResult r = ParseOptions({"--headless", "--frames", "600", "--screen", "720x1280", "--level", "3"});
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 600);
    EXPECT_EQ(r.options.screenWidth, 720);
    EXPECT_EQ(r.options.screenHeight, 1280);
    EXPECT_EQ(r.options.level, 3);
}

namespace {
int runTether(const std::string& args, std::string& output) {
    std::string cmd = std::string(TETHER_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(Program, BadFlagPrintsUsageAndExits2AndHeadlessFramesExit0) {
    std::string out;
    EXPECT_EQ(runTether("--frames 1 --bad-flag", out), 2);
    EXPECT_NE(out.find("usage: tether"), std::string::npos);
    std::string dataDir = testing::TempDir() + "tether-app-data";
    out.clear();
    EXPECT_EQ(runTether("--headless --frames 600 --data-dir " + dataDir, out), 0) << out;
}

TEST(Options, WindowSizeIsParsedLikeTheScreenSize) {
    ParseResult r = ParseOptions({"--window", "1080x1920"});
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.options.windowWidth, 1080);
    EXPECT_EQ(r.options.windowHeight, 1920);
    EXPECT_EQ(ParseOptions({}).options.windowWidth, 540);  // the shipped size
    for (const char* bad : {"1080", "0x10", "axb", "20000x20"})
        EXPECT_FALSE(ParseOptions({"--window", bad}).error.empty()) << bad;
    EXPECT_FALSE(ParseOptions({"--window"}).error.empty());
}
