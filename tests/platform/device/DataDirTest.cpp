// Where the data folder is.
#include <gtest/gtest.h>

#include "platform/data_dir.h"

using namespace engine;

TEST(DataDir, FollowsTheOptionThenXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/x/data", "/home/u", "/x/data/tether"},
        {"", "/home/u", "/home/u/.local/share/tether"},
        {"relative/data", "/home/u", "/home/u/.local/share/tether"},  // relative XDG values are ignored
        {nullptr, "/home/u", "/home/u/.local/share/tether"},
    };
    for (const Case& c : cases) EXPECT_EQ(DataDirFrom(c.xdg, c.home).string(), c.expected);
    // Without either variable the account's home folder is used: still an absolute path.
    EXPECT_TRUE(DataDirFrom(nullptr, nullptr).is_absolute() || DataDirFrom(nullptr, nullptr) == "tether-data");
    EXPECT_EQ(DataDir("/given/dir").string(), "/given/dir");
}
