// The preferences store: typed values, when they reach the file, broken and partly usable files.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/prefs.h"
#include "support/hostile_files.h"
#include "support/temp_dir.h"

using namespace engine;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;
namespace fs = std::filesystem;

namespace {

// Gives bare file names, not paths, so callers join them with the folder before reading. The rfind
// from position 0 matches only names that start with the prefix; prefs.json itself is left out.
std::vector<std::string> brokenCopies(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& n : TempDir::List(dir))
        if (n.rfind("prefs.json.broken-", 0) == 0) out.push_back(n);
    return out;
}

// Counts lines of exactly this level, so a more or less severe line with the same text does not
// count. The text may stand anywhere in the line.
int linesMentioning(const LogCapture& log, LogLevel level, const std::string& text) {
    int n = 0;
    for (auto& l : log.lines())
        if (l.level == level && l.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace

TEST(Prefs, ValuesKeepTheirTypesThroughTheFile) {
    TempDir tmp;
    {
        // The first store lives in its own scope, so it is gone before the second one opens the
        // folder and every value below has to come from the file.
        Prefs p(tmp / "data");
        p.SetInt("lowest", INT_MIN);
        p.SetInt("retries", 7);
        // 0.1f has no exact binary form; the read below compares with EXPECT_EQ, so the text in
        // the file must carry enough digits to give back the same float.
        p.SetFloat("volume", 0.1f);
        p.SetFloat("whole", 2.0f);  // must come back a float, not an int
        p.SetString("label", "关卡 12");
        p.SetString("empty", "");
        p.SetInt("gone", 1);
        p.DeleteKey("gone");
        EXPECT_TRUE(p.Save());
        EXPECT_FALSE(p.hasUnsavedChanges());
    }
    Prefs p(tmp / "data");
    EXPECT_EQ(p.GetInt("lowest"), INT_MIN);
    EXPECT_EQ(p.GetInt("retries"), 7);
    EXPECT_EQ(p.GetFloat("volume"), 0.1f);
    EXPECT_EQ(p.GetFloat("whole"), 2.0f);
    // The fallback of -1 tells the two outcomes apart: a float 2.0 written as a plain 2 would come
    // back as an int and give 2 here.
    EXPECT_EQ(p.GetInt("whole", -1), -1);
    EXPECT_EQ(p.GetString("label"), "关卡 12");
    EXPECT_TRUE(p.HasKey("empty"));
    EXPECT_FALSE(p.HasKey("gone"));
    // A Get of another type gives the default; an int reads as a float.
    EXPECT_EQ(p.GetInt("label", 5), 5);
    EXPECT_EQ(p.GetString("retries", "d"), "d");
    EXPECT_EQ(p.GetFloat("retries"), 7.0f);
    EXPECT_EQ(p.GetInt("missing", 42), 42);
    EXPECT_EQ(p.GetString("missing", "x"), "x");
    // Setting replaces the type as well.
    p.SetString("retries", "many");
    EXPECT_EQ(p.GetInt("retries", -1), -1);
    EXPECT_EQ(p.GetString("retries"), "many");
    // An exact match of the listing: saving leaves no temporary file behind, and reading a good
    // file makes no broken copy.
    EXPECT_EQ(TempDir::List(tmp / "data"), std::vector<std::string>{"prefs.json"});
}

TEST(Prefs, ChangesReachTheFileAtTheEndOfTheFrameAndOnDestruction) {
    TempDir tmp;
    // Opens a second store on the same folder for each call, so it sees what was written and not
    // what the first store holds in memory. A result of 0 means the key is not in the file yet.
    auto onDisk = [&] { return Prefs(tmp.path()).GetInt("level", 0); };
    {
        World world;
        auto* prefs = world.AddSystem<Prefs>(tmp.path());
        prefs->SetInt("level", 3);
        EXPECT_EQ(onDisk(), 0);
        world.Frame(1.0f / 60.0f);
        EXPECT_EQ(onDisk(), 3);
        EXPECT_FALSE(prefs->hasUnsavedChanges());
        // No frame follows this change, so only the destruction of the world at the end of the
        // scope can write the 4.
        prefs->SetInt("level", 4);
    }
    EXPECT_EQ(onDisk(), 4);
}

TEST(Prefs, AnUnreadableFileIsKeptAsideAndTheDefaultsAreUsed) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "volume = 0.5"},
        {"cut short", R"({"volume": 0.5, )"},
        {"empty", ""},
        {"a list, not an object", "[1, 2]"},
        {"a bare number", "3"},
    };
    for (auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        TempDir tmp;
        WriteFile(tmp / "prefs.json", bytes);
        // Capturing starts before the store is built, because the file is read, and its error
        // logged, during construction.
        LogCapture log;
        Prefs p(tmp.path());
        EXPECT_EQ(linesMentioning(log, LogLevel::Error, (tmp / "prefs.json").string()), 1);
        EXPECT_EQ(p.GetFloat("volume", 1.0f), 1.0f);
        auto kept = brokenCopies(tmp.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadFile(tmp / kept[0]), bytes);
        p.SetFloat("volume", 0.25f);
        ASSERT_TRUE(p.Save());
        EXPECT_EQ(Prefs(tmp.path()).GetFloat("volume"), 0.25f);
        // The save above writes a new prefs.json and must leave the kept copy byte for byte as it
        // was.
        EXPECT_EQ(ReadFile(tmp / kept[0]), bytes);
    }
}

TEST(Prefs, UnusableEntriesAreSkippedByNameAndTheFileIsCopiedAside) {
    TempDir tmp;
    // The numbers are valid JSON but do not fit: 1e300 is beyond a float's maximum of about
    // 3.4e38, and 99999999999 is beyond a 32-bit int's 2147483647. They must be skipped, not
    // clamped or wrapped.
    const std::string bytes =
        R"({"ok_int": 5, "ok_float": 0.5, "ok_text": "hi", "list": [1], "flag": true, "nothing": null,
            "huge_float": 1e300, "huge_int": 99999999999, "negative_huge": -99999999999, "object": {}})";
    WriteFile(tmp / "prefs.json", bytes);
    LogCapture log;
    Prefs p(tmp.path());
    EXPECT_EQ(p.GetInt("ok_int"), 5);
    EXPECT_EQ(p.GetFloat("ok_float"), 0.5f);
    EXPECT_EQ(p.GetString("ok_text"), "hi");
    for (const char* key : {"list", "flag", "nothing", "huge_float", "huge_int", "negative_huge", "object"}) {
        EXPECT_FALSE(p.HasKey(key)) << key;
        EXPECT_EQ(linesMentioning(log, LogLevel::Warning, std::string("key '") + key + "'"), 1) << key;
    }
    auto kept = brokenCopies(tmp.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFile(tmp / kept[0]), bytes);
    EXPECT_EQ(ReadFile(tmp / "prefs.json"), bytes);  // untouched until the next save
}

TEST(Prefs, AFailedWriteIsReportedOnceUntilTheNextChange) {
    TempDir tmp;
    // A regular file at the folder's path makes creating the folder fail, so each write fails
    // until it is removed.
    WriteFile(tmp / "data", "a file where the folder should be");
    World world;
    auto* p = world.AddSystem<Prefs>(tmp / "data");
    LogCapture log;
    p->SetInt("level", 2);
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_EQ(linesMentioning(log, LogLevel::Error, "prefs.json"), 1);
    EXPECT_TRUE(p->hasUnsavedChanges());
    EXPECT_EQ(p->GetInt("level"), 2);  // the value still holds for this run
    EXPECT_FALSE(p->Save());
    p->SetInt("level", 3);
    world.Frame(1.0f / 60.0f);
    // One error from the frames, one from the explicit Save, which reports even without a new
    // change, and one from the frame after the second SetInt: 3 in all.
    EXPECT_EQ(linesMentioning(log, LogLevel::Error, "prefs.json"), 3);
    // Once the folder can be made, the pending values go out.
    fs::remove(tmp / "data");
    EXPECT_TRUE(p->Save());
    EXPECT_EQ(Prefs(tmp / "data").GetInt("level"), 3);
}

TEST(Prefs, ValuesThatCannotBeStoredAreRefused) {
    TempDir tmp;
    Prefs p(tmp.path());
    LogCapture log;
    p.SetFloat("nan", std::nanf(""));
    p.SetFloat("inf", INFINITY);
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is no continuation byte, so the text is
    // invalid. The next line does the same to a key, as 0xFF never occurs in UTF-8.
    p.SetString("text", "\xc3\x28");
    p.SetInt(std::string("\xff"), 1);
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_FALSE(p.HasKey("nan"));
    EXPECT_FALSE(p.HasKey("inf"));
    EXPECT_FALSE(p.HasKey("text"));
    // A refused value must not mark the store as changed, or a write would follow with nothing new
    // in it.
    EXPECT_FALSE(p.hasUnsavedChanges());
    p.SetInt("fine", 1);
    EXPECT_TRUE(p.Save());
}

// The preferences file is read like any stored file: what is not a small regular file of
// reasonable nesting is moved aside at once with one error naming it, and the defaults hold.
TEST(Prefs, AnythingButASmallRegularFileIsMovedAsideAndTheDefaultsHold) {
    for (const testsupport::HostileFile& h : testsupport::HostileFiles()) {
        SCOPED_TRACE(h.what);
        TempDir tmp;
        h.make(tmp / "prefs.json");
        LogCapture log;
        Prefs p(tmp.path());
        EXPECT_EQ(p.GetInt("minLevelShowAd", 3), 3);
        EXPECT_EQ(linesMentioning(log, LogLevel::Error, "prefs.json"), 1);
        for (auto& l : log.lines()) EXPECT_LT(l.text.size(), 600u) << "the message quotes no whole value";
        EXPECT_EQ(brokenCopies(tmp.path()).size(), 1u);
        // symlink_status looks at the entry itself; plain exists would follow a link and report a
        // dangling one as absent although it is still there.
        EXPECT_FALSE(fs::exists(fs::symlink_status(tmp / "prefs.json")));
    }
}

// An entry of an unusable kind is named with a short excerpt of its value, and the copy of the
// file is kept before any line about it is written.
TEST(Prefs, AnUnusableEntryIsQuotedShortHoweverLargeItIs) {
    TempDir tmp;
    // The list holds 50 nested arrays around a string of 100000 characters, yet the file must
    // still parse: "ok" reads as 2 and only the list is skipped.
    const std::string big = "{\"list\": [" + std::string(50, '[') + "\"" + std::string(100000, 'x') + "\"" +
                            std::string(50, ']') + "], \"ok\": 2}";
    WriteFile(tmp / "prefs.json", big);
    LogCapture log;
    Prefs p(tmp.path());
    EXPECT_EQ(p.GetInt("ok"), 2);
    ASSERT_EQ(linesMentioning(log, LogLevel::Warning, "key 'list'"), 1);
    for (auto& l : log.lines()) EXPECT_LT(l.text.size(), 400u) << l.text.substr(0, 200);
    ASSERT_EQ(brokenCopies(tmp.path()).size(), 1u);
    // The excerpt is short only in the log; the copy keeps the whole file.
    EXPECT_EQ(ReadFile(tmp / brokenCopies(tmp.path())[0]), big);
}
