// Device services: the stored device id, opening web pages without a shell, clocks, screen values.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/device.h"
#include "platform/log.h"
#include "support/hostile_files.h"
#include "support/temp_dir.h"

using namespace engine;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;
namespace fs = std::filesystem;

namespace {

bool isId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Polls for a file the viewer writes; the viewer runs on its own, so the test waits for its traces.
bool waitForFile(const fs::path& p) {
    for (int i = 0; i < 3000; ++i) {
        if (fs::exists(p)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A viewer that writes each argument on its own line to <dir>/argv (via a temporary file, so that the
// test never reads half of it) and says "done" once it has finished.
fs::path writeRecordingViewer(const TempDir& tmp) {
    const fs::path script = tmp / "viewer.sh";
    WriteFile(script,
              "#!/bin/sh\n"
              "out=\"$(dirname \"$0\")\"\n"
              "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out/argv.tmp\"\n"
              "mv \"$out/argv.tmp\" \"$out/argv\"\n"
              "n=0; while [ ! -e \"$out/go\" ] && [ $n -lt 3000 ]; do sleep 0.01; n=$((n+1)); done\n"
              "touch \"$out/done\"\n");
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

}  // namespace

TEST(Device, TheUniqueIdIsMadeOnceAndStored) {
    TempDir tmp;
    std::string first;
    {
        Device d(tmp / "data");
        first = d.UniqueId();
        EXPECT_TRUE(isId(first)) << first;
        EXPECT_EQ(d.UniqueId(), first);
    }
    EXPECT_EQ(ReadFile(tmp / "data" / "device-id"), first + "\n");
    EXPECT_EQ(Device(tmp / "data").UniqueId(), first);
    // Another data folder is another device; the seed of the random source plays no part.
    EXPECT_NE(Device(tmp / "other", 1).UniqueId(), first);
    EXPECT_NE(Device(tmp / "other2", 1).UniqueId(), Device(tmp / "other3", 1).UniqueId());
}

TEST(Device, AStoredIdIsReadLeniently_OrKeptAsideAndReplaced) {
    struct Case {
        std::string stored;
        bool kept;  // the stored id is used
    };
    const std::vector<Case> cases = {
        {"0123456789abcdef0123456789abcdef\n", true},
        {"  0123456789ABCDEF0123456789ABCDEF \r\n", true},
        {"hello", false},
        {"", false},
        {"0123456789abcdef0123456789abcde", false},    // 31 digits
        {"0123456789abcdef0123456789abcdeg", false},   // not hex
        {"0123456789abcdef 0123456789abcdef", false},  // two halves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored '" + c.stored + "'");
        TempDir tmp;
        WriteFile(tmp / "device-id", c.stored);
        LogCapture log;
        Device d(tmp.path());
        const std::string id = d.UniqueId();
        EXPECT_TRUE(isId(id));
        if (c.kept) {
            EXPECT_EQ(id, "0123456789abcdef0123456789abcdef");
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find("device-id"), std::string::npos);
        EXPECT_EQ(ReadFile(tmp / "device-id"), id + "\n");
        int aside = 0;
        for (auto& n : TempDir::List(tmp.path()))
            if (n.rfind("device-id.broken-", 0) == 0 && ReadFile(tmp / n) == c.stored) ++aside;
        EXPECT_EQ(aside, 1);
    }
}

TEST(Device, AnIdThatCannotBeStoredStillHoldsForTheRun) {
    TempDir tmp;
    WriteFile(tmp / "data", "in the way");
    LogCapture log;
    Device d(tmp / "data");
    const std::string id = d.UniqueId();
    EXPECT_TRUE(isId(id));
    EXPECT_EQ(d.UniqueId(), id);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
}

TEST(Device, OnlyWebAddressesAreOpened) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.com", true},
        {"http://example.com/path?q=1&r=2#top", true},
        {"HTTPS://Example.com/", true},
        {"https://user@host:8080/p", true},
        {"https://[::1]:8080/", true},
        {"https://example.com/a;b$(c)'d'", true},  // legal URL characters, harmless without a shell
        {"", false},
        {"example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"mailto:someone@example.com", false},
        {"http://", false},
        {"https:///path", false},
        {"https://:80/", false},
        {"http:/example.com", false},
        {" https://example.com", false},
        {"-https://example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com/\"quoted\"", false},
        {"https://example.com/`id`", false},
        {"https://example.com/\nnext", false},
        {std::string("https://example.com/\0x", 21), false},
        {"https://example.com/" + std::string(3000, 'a'), false},
    };
    for (auto& [url, ok] : cases) EXPECT_EQ(Device::IsWebUrl(url), ok) << url;

    TempDir tmp;
    Device d(tmp.path());
    d.setUrlViewer({});  // record only
    LogCapture log;
    EXPECT_FALSE(d.OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(d.OpenURL("javascript:alert(1)"));
    EXPECT_TRUE(d.OpenURL("https://example.com"));
    EXPECT_EQ(d.openedUrls(), std::vector<std::string>{"https://example.com"});
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(Device, TheViewerGetsTheAddressAsOneArgumentWithoutAShellAndIsNotWaitedFor) {
    TempDir tmp;
    const fs::path viewer = writeRecordingViewer(tmp);
    Device d(tmp.path());
    d.setUrlViewer({viewer.string(), "--new-window"});
    // Under a shell this would make the file "pwned" and split the address into several arguments.
    const std::string url = "https://example.com/?a=1;touch$IFS'" + (tmp / "pwned").string() + "'&b=$(id)";
    ASSERT_TRUE(Device::IsWebUrl(url));
    ASSERT_TRUE(d.OpenURL(url));
    // The viewer waits for "go", which only this test writes: OpenURL came back while it was running.
    EXPECT_FALSE(fs::exists(tmp / "done"));
    ASSERT_TRUE(waitForFile(tmp / "argv"));
    EXPECT_EQ(ReadFile(tmp / "argv"), "--new-window\n" + url + "\n");
    WriteFile(tmp / "go", "");
    ASSERT_TRUE(waitForFile(tmp / "done"));
    EXPECT_FALSE(fs::exists(tmp / "pwned"));
    EXPECT_EQ(d.openedUrls(), std::vector<std::string>{url});

    // A refused address never reaches the viewer.
    fs::remove(tmp / "argv");
    EXPECT_FALSE(d.OpenURL("file://" + (tmp / "go").string()));
    EXPECT_FALSE(fs::exists(tmp / "argv"));
}

TEST(Device, AViewerThatCannotStartIsReported) {
    TempDir tmp;
    Device d(tmp.path());
    d.setUrlViewer({(tmp / "no-such-viewer").string()});
    LogCapture log;
    EXPECT_FALSE(d.OpenURL("https://example.com"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("no-such-viewer"), std::string::npos);
}

TEST(Device, ClocksCanBeSetForTests) {
    using namespace std::chrono;
    TempDir tmp;
    Device d(tmp.path());
    const auto fixed = sys_days{2026y / December / 31} + 23h + 30min;
    d.setClock([&] { return Device::Clock::time_point(fixed); });
    d.setUtcOffset(hours(3));
    EXPECT_EQ(d.UtcNow(), fixed);
    const auto local = d.LocalNow();
    const year_month_day day{floor<days>(local)};
    EXPECT_EQ(day, 2027y / January / 1);  // the local date has already turned
    EXPECT_EQ(hh_mm_ss{local - floor<days>(local)}.hours(), hours(2));
    // Without a set clock the system clock is read.
    d.setClock({});
    d.setUtcOffset(std::nullopt);
    const auto before = Device::Clock::now();
    EXPECT_GE(d.UtcNow(), before);
}

TEST(Device, ScreenValuesAndVibrations) {
    TempDir tmp;
    Device d(tmp.path());
    EXPECT_EQ(d.screenWidth(), 1080);
    EXPECT_EQ(d.screenHeight(), 1920);
    d.setScreenSize(720, 1280);
    d.setDpi(320.0f);
    LogCapture log;
    d.setScreenSize(0, 1280);
    d.setScreenSize(720, -1);
    d.setDpi(0.0f);
    d.setDpi(std::nanf(""));
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(d.screenWidth(), 720);
    EXPECT_EQ(d.screenHeight(), 1280);
    EXPECT_EQ(d.dpi(), 320.0f);
    d.Vibrate(40);
    d.Vibrate(-5);
    EXPECT_EQ(d.vibrations(), (std::vector<int>{40, 0}));
    EXPECT_TRUE(d.InternetReachable());
    d.setInternetReachable(false);
    EXPECT_FALSE(d.InternetReachable());
}

// The stored id is read like any stored file: a FIFO, a device, a folder or a file far larger than
// an id is kept aside at once and replaced, with one error naming the file.
TEST(Device, AStoredIdThatIsNoSmallRegularFileIsKeptAsideAndReplaced) {
    for (const testsupport::HostileFile& h : testsupport::HostileFiles()) {
        SCOPED_TRACE(h.what);
        TempDir tmp;
        h.make(tmp / "device-id");
        LogCapture log;
        Device d(tmp.path());
        const std::string id = d.UniqueId();
        EXPECT_TRUE(isId(id));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find("device-id"), std::string::npos);
        EXPECT_LT(log.lines()[0].text.size(), 400u);
        EXPECT_EQ(ReadFile(tmp / "device-id"), id + "\n");
        int aside = 0;
        for (auto& n : TempDir::List(tmp.path())) aside += n.rfind("device-id.broken-", 0) == 0;
        EXPECT_EQ(aside, 1);
    }
}
