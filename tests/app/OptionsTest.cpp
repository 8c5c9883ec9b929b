// The command line: what it accepts, and that a bad argument means usage and status 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <cstdio>
#include <string>

#include "app/Options.h"
#include "core/GameData.h"
#include "core/PlayerRecord.h"
#include "core/Util.h"
#include "platform/save_store.h"
#include "support/temp_dir.h"
#include "support/tether_program.h"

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
        // It writes a save record: only into a folder the command line names.
        {{"--returning-player"}, false},
        {{"--returning-player", "--data-dir", "/tmp/x"}, true},
    };
    for (const Case& c : cases) {
        ParseResult r = ParseOptions(c.args);
        EXPECT_EQ(r.error.empty(), c.ok) << (c.args.empty() ? "" : c.args[0]) << ": " << r.error;
    }
    // The refusal says both bounds: the highest level is where a win's count saturates too.
    EXPECT_EQ(ParseOptions({"--level", "100000"}).error, "");
    EXPECT_EQ(ParseOptions({"--level", "100001"}).error, "--level takes a level number from 1 to 100000");
    ParseResult r = ParseOptions({"--headless", "--frames", "600", "--screen", "720x1280", "--level", "3"});
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 600);
    EXPECT_EQ(r.options.screenWidth, 720);
    EXPECT_EQ(r.options.screenHeight, 1280);
    EXPECT_EQ(r.options.level, 3);
}

namespace {
int runTether(const std::string& args, std::string& output) {
    testsupport::ProgramRun r = testsupport::RunTether(args);
    output += r.output;
    return r.status;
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

// Options that name something that isn't there, or are given nothing, never run a silent empty
// world: one line that says what is wrong, and a status other than 0.
TEST(Program, MissingContentScenesFilesAndEmptyValuesStopWithOneLineAndTheirStatus) {
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "file.txt", "not a folder");
    std::filesystem::create_directories(dir / "empty");
    std::filesystem::create_directories(dir / "folder.json");
    testsupport::WriteFile(dir / "misspelt.json", R"({"ads": {"sdkStart": false}})");
    const std::string data = " --headless --frames 5 --data-dir " + (dir / "data").string();
    struct Case {
        std::string args;
        int status;
        std::string part;
    };
    const Case cases[] = {
        {"--scene Nowhere", 2, "--scene Nowhere: no such scene"},
        {"--content " + (dir / "missing").string(), 2, "no such folder"},
        {"--content " + (dir / "file.txt").string(), 2, "not a folder"},
        {"--content " + (dir / "empty").string(), 2, "not the game's content"},
        {"--content " + (dir / "empty").string() + " --check-content", 2, "not the game's content"},
        {"--services " + (dir / "folder.json").string(), 1, "a folder, not a file"},
        {"--services " + (dir / "misspelt.json").string(), 1, "ads.sdkStart: unknown field"},
        {"--script " + (dir / "folder.json").string(), 1, "folder.json"},
        {"--journal " + (dir / "folder.json").string(), 1, "--journal " + (dir / "folder.json").string() + ": the file can't be written"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(runTether(c.args + data, out), c.status) << c.args << "\n" << out;
        EXPECT_NE(out.find(c.part), std::string::npos) << c.args << "\n" << out;
        EXPECT_EQ(out.find("usage:"), std::string::npos) << "one line, not the usage: " << out;
    }
    for (const char* option : {"--data-dir", "--content", "--script", "--services", "--scene", "--screenshot", "--journal"}) {
        std::string out;
        EXPECT_EQ(runTether(std::string(option) + " ''" + data, out), 2) << option << "\n" << out;
        EXPECT_NE(out.find("empty value"), std::string::npos) << option << "\n" << out;
    }
}

// A data folder that cannot hold the record (a file in its place, or on its way) stops the run at
// once with one line, before any save fails; a content folder whose scenes do not load ends the run
// with status 1 and says which scene, without blaming an option that was not given.
TEST(Program, ADataFolderThatIsAFileAndScenesThatDoNotLoadStopWithOneLine) {
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "file.txt", "not a folder");
    const std::string frames = " --headless --frames 30";
    const std::string data = " --data-dir " + (dir / "data").string();
    // The shipped content with one scene broken, and with the first scene missing.
    for (const char* name : {"broken-main", "no-loading"}) {
        std::filesystem::copy(TETHER_CONTENT_DIR, dir / name, std::filesystem::copy_options::recursive);
    }
    testsupport::WriteFile(dir / "broken-main/scenes/Main.json", R"({"name": "Main", "children": [{"name": 7}]})");
    std::filesystem::remove(dir / "no-loading/scenes/Loading.json");
    struct Case {
        std::string args;
        int status;
        const char* part;
    };
    const Case cases[] = {
        {"--data-dir " + (dir / "file.txt").string() + frames, 2, "file.txt' is not a folder"},
        {"--data-dir " + (dir / "file.txt/data").string() + frames, 2, "file.txt' is not a folder"},
        {"--content " + (dir / "broken-main").string() + frames + data, 1, "the scene Main could not be loaded"},
        {"--content " + (dir / "no-loading").string() + frames + data, 1, "the first scene Loading could not be loaded"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(runTether(c.args, out), c.status) << c.args << "\n" << out;
        EXPECT_NE(out.find(c.part), std::string::npos) << c.args << "\n" << out;
        EXPECT_EQ(out.find("--scene"), std::string::npos) << c.args << "\n" << out;
        if (c.status == 2) {
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "one line: " << out;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "file.txt/data"));
}

// The tools' returning player is the game's own record, so a script never keeps a copy of its fields.
TEST(Program, AReturningPlayerStartsFromTheGamesOwnRecord) {
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "gameData.json", R"({"Coins": 5, "CloseTutorial": false})");
    std::string out;
    ASSERT_EQ(runTether("--headless --frames 5 --returning-player --data-dir " + dir.path().string(), out), 0) << out;
    engine::SaveStore store(dir.path());
    engine::SaveStore::SaveLoad stored = store.Load(Utils::Util::GameDataKey);
    ASSERT_EQ(stored.status, engine::SaveStore::SaveLoad::Ok) << stored.error;
    std::vector<GameData::Problem> problems;
    const GameData read = GameData::FromJson(stored.value, problems);
    EXPECT_TRUE(problems.empty());
    const GameData expected = PlayerRecord::ReturningPlayer();
    EXPECT_EQ(read.Coins, expected.Coins);
    EXPECT_EQ(read.CurrentLevelId, expected.CurrentLevelId);
    EXPECT_TRUE(read.CloseTutorial);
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
