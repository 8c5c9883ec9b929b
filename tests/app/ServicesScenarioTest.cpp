// The `--services` scenario file: a broken file, a misspelt field or a folder stops the run with
// the file and the field (or the position) named, and nothing is installed.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Services.h"
#include "platform/ads.h"
#include "platform/world.h"
#include "support/temp_dir.h"

TEST(ServicesScenario, BrokenFilesMisspeltFieldsAndFoldersAreRefusedWithWhere) {
    struct Case {
        const char* text;  // nullptr: a folder in place of the file
        const char* part;  // in the error
    };
    const Case cases[] = {
        {nullptr, "a folder, not a file"},
        {R"({"ads": {"sdkStarts": true)", "line 1, column 27"},
        {"{\n  \"ads\": {\n    \"sdkLatency\": 0.3,,\n  }\n}", "line 3, column 23"},
        {R"({"adds": {}})", "adds: unknown section"},
        {R"({"ads": {"sdkStart": false}})", "ads.sdkStart: unknown field"},
        {R"({"ads": {"interstitial": {"fil": false}}})", "ads.interstitial.fil: unknown field"},
        {R"({"analytics": {"latncy": 1}})", "analytics.latncy: unknown field"},
        {R"({"remoteConfig": {"value": {"minLevelShowAd": 3}}})", "remoteConfig.value: unknown field"},
        {R"({"review": {"requestLatncy": 1}})", "review.requestLatncy: unknown field"},
        {R"([1])", "not a JSON object"},
    };
    for (const Case& c : cases) {
        // A folder and a world of its own for each case, so the check that no ad service is
        // present can't be affected by an earlier case.
        testsupport::TempDir dir;
        const auto file = dir / "services.json";
        // A null text makes a folder under the file's own name, so the path exists but can't be
        // read as a file.
        if (c.text) testsupport::WriteFile(file, c.text);
        else std::filesystem::create_directories(file);
        engine::World world;
        std::string error;
        EXPECT_FALSE(InstallServices(world, file.string(), false, error)) << (c.text ? c.text : "folder");
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.part), std::string::npos) << error;
        // Holds for the misspelt fields as well, where the JSON itself is valid: the whole file is
        // refused, not just the unknown field.
        EXPECT_EQ(world.system<engine::AdService>(), nullptr) << "nothing is installed";
    }
    testsupport::TempDir dir;
    // Every documented field of every section is known (the README's example, and the rest).
    testsupport::WriteFile(dir / "ok.json", R"({
      "ads": { "sdkStarts": true, "sdkLatency": 0.3, "pausesApp": true, "adaptiveBannerHeightDp": 50,
               "interstitial": { "fill": false, "failFirstLoads": 0, "loadLatency": 0.5, "displayFails": false,
                                 "showSeconds": 2, "reportsRevenue": true, "reportsClose": true,
                                 "revenue": 0.0015, "network": "OfflineNetwork", "grantReward": true },
               "rewarded": { "grantReward": true }, "appOpen": {}, "banner": {}, "mrec": {} },
      "analytics": { "status": "Available", "latency": 0.2 },
      "remoteConfig": { "outcome": "Success", "failureReason": "Error", "taskState": "Completed", "throttleSeconds": 5,
                        "latency": 0.5, "answers": true, "values": { "minLevelShowAd": 3 } },
      "review": { "requestError": "NoError", "launchError": "NoError", "requestLatency": 0.3, "launchLatency": 1.0 } })");
    engine::World world;
    std::string error;
    // An assert, because the next check goes through the ad service without testing it for null.
    ASSERT_TRUE(InstallServices(world, (dir / "ok.json").string(), false, error)) << error;
    // The false from the file has to arrive in the service's scenario, so this field is applied
    // and not merely accepted.
    EXPECT_FALSE(world.system<engine::AdService>()->scenario.interstitial.fill);
}
