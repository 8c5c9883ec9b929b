// The save store: round trips, broken files kept aside, atomic writes, failed writes, key rules.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>

#include <chrono>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/save_store.h"
#include "support/hostile_files.h"
#include "support/temp_dir.h"

using namespace engine;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;
namespace fs = std::filesystem;

namespace {

// The tests run SaveStore on real temporary folders: they plant or save a file, call the store,
// then compare the folder listing, the file bytes and the captured log. A load ends as Ok, Missing
// or Broken, and Broken also moves the file to a name starting with its own name and ".broken-",
// the prefix matched here so that the rest of the name does not matter. A failed save is judged by
// its false return, a logged error and an unchanged folder. Order matters in the setup: a
// LogCapture must exist before the call whose messages are checked, and leftover temporary files
// must be planted before the store is opened, because opening removes them.
std::vector<std::string> brokenCopies(const fs::path& dir, const std::string& file) {
    std::vector<std::string> out;
    for (auto& n : TempDir::List(dir))
        if (n.rfind(file + ".broken-", 0) == 0) out.push_back(n);
    return out;
}

// Only lines at Error level count, so a message that mentions the text as a mere warning does not
// satisfy the tests.
bool anyErrorMentions(const LogCapture& log, const std::string& text) {
    for (auto& l : log.lines())
        if (l.level == LogLevel::Error && l.text.find(text) != std::string::npos) return true;
    return false;
}

// The values are ones a careless writer would damage: 4294967296 is 2^32, one more than 32
// unsigned bits hold, 0.1f has no exact binary form, the name needs multi-byte UTF-8, and the
// empty array must not come back as null.
nlohmann::json sampleRecord() {
    return {{"level", 12},
            {"coins", 4294967296LL},
            {"volume", 0.1f},
            {"name", "关卡 ✓"},
            {"skins", {1, 2, 5}},
            {"flags", {{"sound", true}, {"music", false}}},
            {"empty", nlohmann::json::array()}};
}

}  // namespace

TEST(SaveStore, RoundTripsThroughANewStoreAndMakesTheFolder) {
    TempDir tmp;
    const fs::path dir = tmp / "a/b/data";  // parents missing
    {
        SaveStore store(dir);
        EXPECT_FALSE(store.HasKey("PlayerData"));
        EXPECT_EQ(store.Load("PlayerData").status, SaveStore::SaveLoad::Missing);
        ASSERT_TRUE(store.Save("PlayerData", sampleRecord()));
        EXPECT_TRUE(store.HasKey("PlayerData"));
    }
    // A second store, opened after the first is destroyed, can only get the record from the disk,
    // not from anything the first one remembered.
    SaveStore again(dir);
    auto load = again.Load("PlayerData");
    ASSERT_EQ(load.status, SaveStore::SaveLoad::Ok) << load.error;
    EXPECT_EQ(load.value, sampleRecord());
    // The JSON value holds the float widened to a double, about 0.10000000149, so the text must
    // carry enough digits for the cast back to reach the same float.
    EXPECT_EQ(load.value["volume"].get<float>(), 0.1f);  // floats come back exactly
    EXPECT_TRUE(load.error.empty());
    // One file per key, and no temporary file left beside it.
    EXPECT_EQ(TempDir::List(dir), std::vector<std::string>{"PlayerData.json"});
}

TEST(SaveStore, SaveReplacesTheFileWholeInsteadOfWritingIntoIt) {
    TempDir tmp;
    SaveStore store(tmp.path());
    nlohmann::json big = {{"pad", std::string(100000, 'x')}};
    ASSERT_TRUE(store.Save("k", big));
    // A reader holding the old file still sees all of it: the new text went to another file, renamed over.
    int fd = ::open((tmp / "k.json").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The descriptor above is opened before this save on purpose. A rename changes only what the
    // name points to, while the open descriptor keeps the old file; truncating and rewriting
    // k.json in place would change what the reads below return.
    ASSERT_TRUE(store.Save("k", {{"small", 1}}));
    std::string old;
    char buf[8192];
    // The record is over 100000 bytes and the buffer 8192, so this takes many reads. It stops at
    // end of file (0) or on an error (-1), and a text cut short by an error would not parse below.
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) old.append(buf, static_cast<size_t>(n));
    ::close(fd);
    EXPECT_EQ(nlohmann::json::parse(old), big);
    EXPECT_EQ(store.Load("k").value, nlohmann::json({{"small", 1}}));
    EXPECT_EQ(TempDir::List(tmp.path()), std::vector<std::string>{"k.json"});
}

TEST(SaveStore, ABrokenFileIsKeptAsideReportedAndReplacedByTheNextSave) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each text breaks a strict parser in a different way. "two documents" catches one that stops
    // after the first complete value, and 0xff and 0xfe are bytes that never occur in UTF-8.
    const std::vector<Case> cases = {
        {"not JSON", "level=3"},
        {"cut short", R"({"level": 3, "skins": [1, 2)"},
        {"empty", ""},
        {"trailing comma", "[1,2,]"},
        {"bad UTF-8", "{\"name\": \"\xff\xfe\"}"},
        {"two documents", "{} {}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        WriteFile(tmp / "PlayerData.json", c.bytes);
        SaveStore store(tmp.path());
        LogCapture log;
        auto load = store.Load("PlayerData");
        EXPECT_EQ(load.status, SaveStore::SaveLoad::Broken);
        EXPECT_TRUE(load.value.is_null());
        EXPECT_NE(load.error.find((tmp / "PlayerData.json").string()), std::string::npos) << load.error;
        EXPECT_TRUE(anyErrorMentions(log, (tmp / "PlayerData.json").string()));
        // Kept aside with every byte; the key now reads as missing, and the defaults can be saved.
        auto kept = brokenCopies(tmp.path(), "PlayerData.json");
        // An ASSERT, because kept[0] is read next and an empty list would make that access
        // invalid.
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadFile(tmp / kept[0]), c.bytes);
        EXPECT_NE(load.error.find(kept[0]), std::string::npos);
        EXPECT_FALSE(store.HasKey("PlayerData"));
        ASSERT_TRUE(store.Save("PlayerData", {{"level", 1}}));
        EXPECT_EQ(store.Load("PlayerData").status, SaveStore::SaveLoad::Ok);
    }
}

TEST(SaveStore, FilesThatCannotBeOpenedAreBrokenToo) {
    TempDir tmp;
    SaveStore store(tmp.path());
    // A folder that has contents can't be dropped like an empty one; it has to be renamed whole,
    // which the check on "inside" confirms.
    fs::create_directory(tmp / "Folder.json");
    WriteFile(tmp / "Folder.json" / "inside", "keep me");
    // The link's target does not exist, so an existence test that follows links would call this
    // key Missing. The expected status is Broken, because something does occupy the name.
    fs::create_symlink(tmp / "nowhere", tmp / "Dangling.json");
    LogCapture log;
    EXPECT_EQ(store.Load("Folder").status, SaveStore::SaveLoad::Broken);
    EXPECT_EQ(store.Load("Dangling").status, SaveStore::SaveLoad::Broken);
    auto folder = brokenCopies(tmp.path(), "Folder.json");
    ASSERT_EQ(folder.size(), 1u);
    EXPECT_EQ(ReadFile(tmp / folder[0] / "inside"), "keep me");
    EXPECT_EQ(brokenCopies(tmp.path(), "Dangling.json").size(), 1u);
    // The name is free again once the folder has moved, and a bare number is as good a record as
    // an object.
    EXPECT_TRUE(store.Save("Folder", 1));
}

TEST(SaveStore, BrokenFilesNeverOverwriteEarlierOnes) {
    TempDir tmp;
    SaveStore store(tmp.path());
    // Several broken files within the same second each get their own name.
    for (int i = 0; i < 3; ++i) {
        // The file is written anew each time round because the Load before it moved k.json away.
        WriteFile(tmp / "k.json", "broken " + std::to_string(i));
        EXPECT_EQ(store.Load("k").status, SaveStore::SaveLoad::Broken);
    }
    std::vector<std::string> contents;
    for (auto& n : brokenCopies(tmp.path(), "k.json")) contents.push_back(ReadFile(tmp / n));
    // Sorted by content, so the test does not depend on the kept names listing in the order they
    // were made.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"broken 0", "broken 1", "broken 2"}));
}

TEST(SaveStore, AFailedWriteIsReportedAndLeavesTheOldFile) {
    struct Case {
        const char* what;
        std::function<fs::path(const TempDir&)> prepare;  // returns the data folder
    };
    std::vector<Case> cases = {
        {"the data folder is a file",
         [](const TempDir& t) {
             WriteFile(t / "data", "a file in the way");
             return t / "data";
         }},
        {"a parent of the data folder is a file",
         [](const TempDir& t) {
             WriteFile(t / "parent", "");
             return t / "parent" / "data";
         }},
        {"the save file's name is taken by a folder",
         [](const TempDir& t) {
             // The folder is not empty, and a file can't be renamed over a directory. This failure
             // can come as late as the final rename, when a temporary file already exists and has
             // to be removed again.
             fs::create_directories(t / "data" / "k.json" / "x");
             return t / "data";
         }},
    };
    if (::geteuid() != 0) {  // permissions do not stop root
        cases.push_back({"the data folder is read-only", [](const TempDir& t) {
                             fs::create_directory(t / "data");
                             WriteFile(t / "data" / "k.json", R"({"old":true})");
                             // Read and execute still allow listing and entering the folder, but
                             // no entry can be created or renamed in it. The permissions of k.json
                             // itself are not touched, so a store that wrote straight into the old
                             // file could succeed here and fail the test.
                             fs::permissions(t / "data", fs::perms::owner_read | fs::perms::owner_exec);
                             return t / "data";
                         }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        const fs::path dir = c.prepare(tmp);
        // Taken before the store is opened, so anything left by its constructor would show up as a
        // difference too.
        const auto before = TempDir::List(dir);
        SaveStore store(dir);
        LogCapture log;
        EXPECT_FALSE(store.Save("k", {{"new", true}}));
        EXPECT_TRUE(anyErrorMentions(log, "k.json"));
        EXPECT_EQ(TempDir::List(dir), before);  // no temporary file, nothing replaced
    }
}

TEST(SaveStore, KeysOutsideTheSafeSetAreRefused) {
    // The 65-character key lies just past the limit; 64 characters are accepted further down.
    // "prefs" has only allowed characters and is refused as a name. The last key is built with an
    // explicit length of 3, since a plain literal would end at the NUL and become the valid key
    // "a".
    const std::vector<std::string> bad = {"",         "../escape", "a/b",  "a.b",   "prefs", "a b",
                                          "ключ",     "k\n",       "k\\x", "~home", std::string(65, 'k'),
                                          std::string("a\0b", 3)};
    TempDir tmp;
    SaveStore store(tmp / "data");
    for (const std::string& key : bad) {
        SCOPED_TRACE("key '" + key + "'");
        LogCapture log;
        EXPECT_FALSE(store.Save(key, 1));
        EXPECT_FALSE(store.HasKey(key));
        auto load = store.Load(key);
        // A refused key reads as Missing, not Broken: no file was judged or moved. The filled
        // error text carries the reason.
        EXPECT_EQ(load.status, SaveStore::SaveLoad::Missing);
        EXPECT_FALSE(load.error.empty());
        // One error for each of the three calls above, Save, HasKey and Load, so even the plain
        // query reports a bad key.
        EXPECT_EQ(log.lines().size(), 3u);
        for (auto& l : log.lines()) EXPECT_EQ(l.level, LogLevel::Error);
    }
    EXPECT_FALSE(fs::exists(tmp / "data"));
    // This is where "../escape" would have landed, one level above the store's folder.
    EXPECT_FALSE(fs::exists(tmp / "escape.json"));
    for (const std::string& key : std::vector<std::string>{"PlayerData", "save_2", "A-b_9", std::string(64, 'k')}) {
        EXPECT_TRUE(store.Save(key, 1)) << key;
        EXPECT_EQ(store.Load(key).value, 1) << key;
    }
}

TEST(SaveStore, AValueThatCannotBeWrittenAsJsonIsRefused) {
    TempDir tmp;
    SaveStore store(tmp.path());
    ASSERT_TRUE(store.Save("k", {{"name", "ok"}}));
    LogCapture log;
    // 0xc3 announces a two-byte character, but 0x28 is no continuation byte. The JSON library
    // throws by default when it writes such a string, so the store has to turn that into a false
    // return before the old file is affected.
    EXPECT_FALSE(store.Save("k", {{"name", std::string("\xc3\x28")}}));  // not UTF-8
    EXPECT_TRUE(anyErrorMentions(log, "k.json"));
    EXPECT_EQ(store.Load("k").value, nlohmann::json({{"name", "ok"}}));
    EXPECT_EQ(TempDir::List(tmp.path()), std::vector<std::string>{"k.json"});
}

TEST(SaveStore, WorksAsAWorldSystem) {
    TempDir tmp;
    World world;
    // The path goes through AddSystem to the store's constructor; the frame run below shows that a
    // record survives the store being stepped along with the world.
    world.AddSystem<SaveStore>(tmp.path());
    ASSERT_NE(world.system<SaveStore>(), nullptr);
    EXPECT_TRUE(world.system<SaveStore>()->Save("k", 3));
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(world.system<SaveStore>()->Load("k").value, 3);
}

// A save killed between creating its temporary file and the rename leaves the temporary file;
// the next start removes such files of the store's own pattern, old or new, but never one that a
// live writer still holds (it keeps a lock on it until the rename).
TEST(SaveStore, OpeningRemovesStaleTemporaryFilesOfItsOwnPatternOnly) {
    TempDir dir;
    struct Case {
        const char* name;
        bool old;
        bool held;
        bool removed;
    };
    // Read together, the rows fix the pattern: a leading dot, a non-empty name, ".tmp-" and
    // exactly six letters or digits. "a1B2c3x" has seven and "a1B2" four, "a1B2c!" has a wrong
    // character, and ".tmp-a1B2c3" has no name before the suffix, so all four stay.
    const Case cases[] = {
        {".gameData.json.tmp-a1B2c3", true, false, true},    {".prefs.json.tmp-ZZZZZZ", true, false, true},
        {".gameData.json.tmp-fresh1", false, false, true},   {".device-id.tmp-Q1w2E3", false, false, true},
        {".gameData.json.tmp-inuse1", false, true, false},   {".gameData.json.tmp-inuse2", true, true, false},
        {".gameData.json.tmp-a1B2c3x", true, false, false},  {".gameData.json.tmp-a1B2", true, false, false},
        {"gameData.json.tmp-a1B2c3", true, false, false},    {".tmp-a1B2c3", true, false, false},
        {".gameData.json.tmp-a1B2c!", true, false, false},   {"gameData.json", true, false, false},
        {"gameData.json.broken-20260101T000000Z", true, false, false},
    };
    std::vector<int> held;
    for (const Case& c : cases) {
        WriteFile(dir / c.name, "{\"level\": 3");
        // Age must not decide the outcome: "fresh1" is new and goes, while "inuse2" is an hour old
        // and stays because it is locked.
        if (c.old) fs::last_write_time(dir / c.name, fs::file_time_type::clock::now() - std::chrono::hours(1));
        if (c.held) {
            // A writer in another process holds the lock the way WriteAtomically does.
            const int fd = ::open((dir / c.name).c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            // A flock belongs to the open file description, so the store's own open of the same
            // file conflicts with this lock even though both are in one process.
            ASSERT_EQ(::flock(fd, LOCK_EX), 0);
            held.push_back(fd);
        }
    }
    LogCapture log;
    SaveStore store(dir.path());
    // The descriptors stay open until the constructor has returned. Closing them earlier would
    // release the locks, and the two held files would look stale.
    for (int fd : held) ::close(fd);
    for (const Case& c : cases) EXPECT_EQ(!fs::exists(dir / c.name), c.removed) << c.name;
    // Every planted file holds the same cut-off JSON, so Broken shows that gameData.json was still
    // there with its bytes; had it been removed on opening, the status would be Missing.
    EXPECT_EQ(store.Load("gameData").status, SaveStore::SaveLoad::Broken) << "the record itself is the loader's to judge";
}

// Whatever stands in place of a stored file, the load returns at once: Broken, the thing moved
// aside under the store's pattern (so the next start does not meet it again), one error naming the
// file, and the next save writes a fresh file.
TEST(SaveStore, AnythingButASmallRegularFileIsBrokenAndMovedAsideFirst) {
    for (const testsupport::HostileFile& h : testsupport::HostileFiles()) {
        SCOPED_TRACE(h.what);
        TempDir tmp;
        h.make(tmp / "gameData.json");
        SaveStore store(tmp.path());
        LogCapture log;
        const SaveStore::SaveLoad r = store.Load("gameData");
        EXPECT_EQ(r.status, SaveStore::SaveLoad::Broken);
        EXPECT_TRUE(r.value.is_null());
        // Capturing began after the store was opened, so this counts the messages of the load
        // alone: one, however many steps failed on the way.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find("gameData.json"), std::string::npos);
        EXPECT_LT(log.lines()[0].text.size(), 600u) << "the message quotes no whole value";
        const auto names = TempDir::List(tmp.path());
        // A single entry means the original name is free and nothing else, such as a second copy,
        // was left behind.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].rfind("gameData.json.broken-", 0), 0u) << names[0];
        EXPECT_TRUE(store.Save("gameData", {{"Coins", 1}}));
        EXPECT_EQ(store.Load("gameData").value, nlohmann::json({{"Coins", 1}}));
    }
}
