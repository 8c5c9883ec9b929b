// Analytics: nothing is sent before the service is ready; the level events and "ad_paid" carry
// the game's names. Remote configuration: defaults, the cache, the fetch and its log, and the
// refusal of values that are not sane numbers.
#include "ServicesFixture.h"

#include <map>
#include <regex>
#include <string>

#include "core/Util.h"
#include "platform/log.h"

using servicestest::ServicesTest;
using engine::AnalyticsParameter;

// Runs the analytics and remote configuration controllers in a simulated world and reads the
// outcome from recorded events, captured log lines, preferences and the values in force. Scenario
// fields and cached preferences are set before the controller starts, because they decide what
// readiness, the cache check and the fetch will meet. A log capture is opened before the step
// whose lines are counted. Values pass two gates, one for the cache at Initialize and one for the
// fetched texts, and a refusal at either leaves the earlier value in place. MakeWorld begins a new
// run inside a test, after which the controller is taken again from Instance.
TEST_F(ServicesTest, EventsBeforeReadinessAreDroppedAndLevelEventsAreNamedByTheLevel) {
    analytics->scenario.latency = 1.0;
    AnalyticsController& a = AnalyticsController::Instance(*world);
    EXPECT_FALSE(a.LogEvent(Utils::Util::GetLevelLogInfo("Start", 1)));
    // This call returns nothing to check, so the empty event list after readiness is what shows
    // that it was dropped.
    a.LogEventAdsRevenue("retry", "unit", "net", "interstitial", 0.5, "usd");
    ASSERT_TRUE(RunUntil([&] { return a.IsReady(); }, 2));
    EXPECT_TRUE(analytics->events().empty()) << "not queued for later";
    // The number is padded to at least three digits and is not cut: 1 becomes 001, 27 becomes 027,
    // and 1234 keeps its four digits.
    for (auto [type, level, name] : {std::tuple{"Start", 1, "Start_Level_001"}, std::tuple{"Win", 9, "Win_Level_009"},
                                     std::tuple{"Lose", 27, "Lose_Level_027"}, std::tuple{"Win", 1234, "Win_Level_1234"}})
        EXPECT_TRUE(a.LogEvent(Utils::Util::GetLevelLogInfo(type, level)));
    // A fatal check, since the lines below index the list and would read past its end if an event
    // were lost.
    ASSERT_EQ(analytics->events().size(), 4u);
    EXPECT_EQ(analytics->events()[0].name, "Start_Level_001");
    EXPECT_EQ(analytics->events()[1].name, "Win_Level_009");
    EXPECT_EQ(analytics->events()[2].name, "Lose_Level_027");
    EXPECT_EQ(analytics->events()[3].name, "Win_Level_1234");
}

TEST_F(ServicesTest, AFailedDependencyCheckLeavesAnalyticsSilentForGood) {
    analytics->scenario.status = engine::DependencyStatus::UnavailableMissing;
    AnalyticsController& a = AnalyticsController::Instance(*world);
    int readyRuns = 0;
    // Registered before any time runs, so a ready report at any moment of the two seconds would be
    // counted.
    a.OnAnalyticsReady.push_back([&] { ++readyRuns; });
    engine::LogCapture log;
    RunFor(2);
    EXPECT_FALSE(a.IsReady());
    EXPECT_EQ(readyRuns, 0);
    // Exactly one line over two seconds also shows that the failed check is not reported again
    // while time goes on.
    EXPECT_EQ(log.count("Could not resolve all analytics dependencies: UnavailableMissing"), 1);
    EXPECT_FALSE(a.LogEvent("Win_Level_001"));
    EXPECT_TRUE(analytics->events().empty());
}

TEST_F(ServicesTest, AnInterstitialsRevenueIsReportedAsAdPaidWithTheLatestPosition) {
    // Analytics must be ready before the ad manager starts, because an event logged earlier is
    // dropped rather than queued and the revenue report would be lost.
    analytics->scenario.latency = 0;
    ReadyAnalytics();
    StartedManager();
    AdsUtility::ShowInterstitialAds(*world, "next_level", nullptr);
    Frames(2);
    // Points into the recorded list, so no frame is run between the search and the comparison. It
    // stays null when nothing matches, which the fatal check catches before the pointer is used.
    const engine::AnalyticsEvent* paid = nullptr;
    // Other formats may report revenue in the same frames. With a position in front, the format is
    // the third of six parameters, and the size is tested before index 2 is read. The decltype
    // gives the literal the parameter's own value type for the comparison.
    for (auto& e : analytics->events())
        if (e.name == "ad_paid" && e.parameters.size() == 6 && e.parameters[2].value == decltype(e.parameters[2].value)("interstitial"))
            paid = &e;
    ASSERT_NE(paid, nullptr);
    // Vectors compare element by element, so the order of the parameters is part of what is
    // checked, as is the lower-case currency. Unit, network and revenue are read from the settings
    // and the scenario, so a change there needs no change here.
    const std::vector<AnalyticsParameter> expected = {
        {"position", std::string("next_level")},
        {"ad_unit", AdsManager::StateOf(*world).ad_id_interstitial},
        {"ad_format", std::string("interstitial")},
        {"ad_network", ads->scenario.interstitial.network},
        {"currency", std::string("usd")},
        {"value", ads->scenario.interstitial.revenue}};
    EXPECT_EQ(paid->parameters, expected);
}

TEST_F(ServicesTest, TheShippedSettingsHoldAKeyAndFiveUnitIdsOfTheirShape) {
    AdsManager::Instance(*world);
    const AdsManager::WorldState& settings = AdsManager::StateOf(*world);
    // Lengths alone are compared, which catches a cut or missing entry without repeating the
    // values in the test.
    EXPECT_EQ(settings.adsSdkKey.size(), 86u);
    for (const std::string* id : {&settings.ad_id_interstitial, &settings.ad_id_rewarded, &settings.ad_id_banner,
                                  &settings.ad_id_appopen, &settings.ad_id_mrec})
        EXPECT_EQ(id->size(), 16u);
}

// The text is split at each bar and a piece that is not a whole number is skipped without ending
// the parse. Blanks and a single sign are accepted, and order and repeats are kept: " 3
// |+4|-5|5.5|3" loses 5.5 and gives 3, 4, -5, 3. In the last row 99999999999 does not fit a 32-bit
// int and "+-1" has two signs, so 7 alone remains.
TEST(RemoteConfigLevels, TheRateUsTextKeepsOnlyItsWholeNumbers) {
    for (auto [text, levels] : {std::pair{"2|18|28", std::vector<int>{2, 18, 28}}, std::pair{"", std::vector<int>{}},
                                std::pair{"2||18|x|28", std::vector<int>{2, 18, 28}},
                                std::pair{" 3 |+4|-5|5.5|3", std::vector<int>{3, 4, -5, 3}},
                                std::pair{"99999999999|+-1|7", std::vector<int>{7}}}) {
        RemoteConfigController::Values values;
        values.showRateLevelData = text;
        // Reads the text and writes the list in the same struct, so the text has to be set first.
        RemoteConfigController::GetShowRateLevels(values);
        EXPECT_EQ(values.showRateLevels, levels) << '"' << text << '"';
    }
}

TEST_F(ServicesTest, CachedValuesAreInForceAtInitializeCheckedAndRegisteredAsTheDefaults) {
    prefs->SetFloat("interstitialAd_Interval", 40);
    prefs->SetFloat("interstitialAdRewarded_Interval", -3);
    // Both delays lie within 1 to 86400 on their own. It is the greatest, 5, being below the
    // least, 10, that makes the pair unusable, so both fall back to 2 and 128.
    prefs->SetFloat("interstitialAd_MinReloadFailedDelay", 10);
    prefs->SetFloat("interstitialAd_MaxReloadFailedDelay", 5);
    prefs->SetInt("minLevelShowAd", 0);
    prefs->SetString("showRateLevelData", "4|8");
    remote->scenario.answers = false;  // the fetch never ends: only the cache counts
    RemoteConfigController& rc = RemoteConfigController::Instance(*world);
    engine::LogCapture log;
    rc.Initialize();
    EXPECT_EQ(remoteValues().interstitialAd_Interval, 40);
    EXPECT_EQ(remoteValues().interstitialAdRewarded_Interval, 20) << "a negative cache is refused";
    EXPECT_EQ(remoteValues().interstitialAd_MinReloadFailedDelay, 2) << "a crossed pair is refused whole";
    EXPECT_EQ(remoteValues().interstitialAd_MaxReloadFailedDelay, 128);
    EXPECT_EQ(remoteValues().minLevelShowAd, 1);
    EXPECT_EQ(remoteValues().showRateLevels, (std::vector<int>{4, 8}));
    EXPECT_EQ(log.count("RemoteConfig: the cached preferences: minLevelShowAd = \"0\" is refused (below 1 or too "
                        "large); 1 is kept"),
              1);
    EXPECT_EQ(log.count("RemoteConfig: the cached preferences: interstitialAdRewarded_Interval = \"-3\" is refused "
                        "(outside 1 to 86400 s); 20 is kept"),
              1);
    // No fetch has answered, so what GetValue returns here can come only from the defaults
    // registered during Initialize.
    EXPECT_EQ(remote->GetValue("interstitialAd_Interval").DoubleValue(), 40) << "the cached value is the default";
    EXPECT_EQ(remote->GetValue("showRateLevelData").StringValue(), "4|8");
    EXPECT_EQ(remote->GetValue("ad_unit_id_pool").StringValue(), "");
    EXPECT_TRUE(remote->GetValue("ad_unit_id_pool").present);
}

TEST_F(ServicesTest, ASuccessfulFetchTakesTheServerValuesAndCachesThemForTheNextRun) {
    // Refusal works value by value: the interval of 0 is turned down while the level and the level
    // list from the same fetch are taken.
    remote->scenario.values = {{"minLevelShowAd", "3"}, {"showRateLevelData", "5|6"}, {"interstitialAd_Interval", "0"}};
    RemoteConfigController& rc = RemoteConfigController::Instance(*world);
    std::vector<bool> results;
    rc.OnFetchCompleted = [&](bool ok) { results.push_back(ok); };
    engine::LogCapture log;
    rc.Initialize();
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 2));
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_EQ(remoteValues().minLevelShowAd, 3);
    EXPECT_EQ(remoteValues().showRateLevels, (std::vector<int>{5, 6}));
    EXPECT_EQ(remoteValues().interstitialAd_Interval, 25) << "a zero interval is refused";
    EXPECT_EQ(remoteValues().interstitialAdRewarded_Interval, 20) << "the default where the server is silent";
    // Read straight after the wait ends, while the frame is still the one in which the fetch
    // completed. Running another frame first would make the number differ from the one in the log
    // line.
    const std::string frame = std::to_string(world->time().frameCount);
    const std::vector<std::string> steps = {"RemoteConfig configured and ready!", "Fetching data...",
                                            "Fetch completed successfully!", "minLevelShowAd=3"};
    for (auto& s : steps) EXPECT_EQ(log.count(s), 1) << s;
    bool loaded = false;
    // The fetch time changes from run to run, so the line is matched by its beginning and its end
    // only.
    for (auto& l : log.lines())
        loaded |= l.text.starts_with("Remote data loaded and ready (last fetch time ") && l.text.ends_with("Z)." + frame);
    EXPECT_TRUE(loaded) << "the frame count follows the text without a separator";

    // The next run: the cached values are in force before its fetch ends.
    world->Frame(servicestest::kFrame);  // the preferences are written at the end of a frame
    MakeWorld();
    // With no answer in this run, the 3 and the list 5, 6 can come only from what the previous run
    // cached.
    remote->scenario.answers = false;
    RemoteConfigController::Instance(*world).Initialize();
    EXPECT_EQ(remoteValues().minLevelShowAd, 3);
    EXPECT_EQ(remoteValues().showRateLevels, (std::vector<int>{5, 6}));
}

// A fetched value that is not a sane number is refused: the value in force before it (here the
// one cached by an earlier run) stays, is not cached over, and the warning says what came.
TEST_F(ServicesTest, FetchedValuesOutOfRangeOrNotNumbersAreRefusedAndTheCachedOnesKept) {
    // One fetched text for one key, with the words the warning must give in its brackets as the
    // reason.
    struct Case {
        const char* key;
        const char* text;
        const char* why;
    };
    // The rows separate texts that do not parse from numbers that parse but lie out of range, as
    // "12s" does from "1e9". 4294967297 is 2 to the 32nd plus 1: cut to 32 bits it would become 1,
    // an acceptable level, so the range has to be checked before narrowing.
    const Case cases[] = {
        {"interstitialAd_Interval", "abc", "not a number"},
        {"interstitialAd_Interval", "inf", "not a number"},
        {"interstitialAd_Interval", "nan", "not a number"},
        {"interstitialAd_Interval", "12s", "not a number"},
        {"interstitialAd_Interval", "", "not a number"},
        {"interstitialAd_Interval", "0", "outside 1 to 86400 s"},
        {"interstitialAd_Interval", "-1", "outside 1 to 86400 s"},
        {"interstitialAd_Interval", "1e9", "outside 1 to 86400 s"},
        {"interstitialAd_MinReloadFailedDelay", "-1", "outside 1 to 86400 s"},
        {"rewardedAd_MaxReloadFailedDelay", "0.05", "outside 1 to 86400 s"},
        {"minLevelShowAd", "0", "below 1 or too large"},
        {"minLevelShowAd", "4294967297", "below 1 or too large"},
        {"minLevelShowAd", "2.5", "not a whole number"},
        {"minLevelShowAd", "two", "not a whole number"},
    };
    // The kept values as the warning prints them, "30" and not "30.0". They must agree with the
    // preferences set in the loop, so change both together.
    const std::map<std::string, std::string> cachedText = {
        {"interstitialAd_Interval", "30"}, {"interstitialAd_MinReloadFailedDelay", "3"},
        {"rewardedAd_MaxReloadFailedDelay", "64"}, {"minLevelShowAd", "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = \"" + c.text + "\"");
        // Each row starts from a new world with all four preferences written again, so no row
        // depends on what an earlier one left behind.
        MakeWorld();
        prefs->SetFloat("interstitialAd_Interval", 30);
        prefs->SetFloat("interstitialAd_MinReloadFailedDelay", 3);
        prefs->SetFloat("rewardedAd_MaxReloadFailedDelay", 64);
        prefs->SetInt("minLevelShowAd", 2);
        remote->scenario.values = {{c.key, c.text}};
        RemoteConfigController& rc = RemoteConfigController::Instance(*world);
        bool done = false;
        // The result is ignored on purpose: the fetch itself may succeed while the value it
        // brought is refused.
        rc.OnFetchCompleted = [&](bool) { done = true; };
        engine::LogCapture log;
        rc.Initialize();
        ASSERT_TRUE(RunUntil([&] { return done; }, 2));
        // All four are checked for every row, which shows that refusing one key leaves the other
        // three as cached.
        EXPECT_EQ(remoteValues().interstitialAd_Interval, 30);
        EXPECT_EQ(remoteValues().interstitialAd_MinReloadFailedDelay, 3);
        EXPECT_EQ(remoteValues().rewardedAd_MaxReloadFailedDelay, 64);
        EXPECT_EQ(remoteValues().minLevelShowAd, 2);
        EXPECT_EQ(log.count(std::string("RemoteConfig: the fetched values: ") + c.key + " = \"" + c.text +
                            "\" is refused (" + c.why + "); " + cachedText.at(c.key) + " is kept"),
                  1);
        world->Frame(servicestest::kFrame);  // the preferences are written at the end of a frame
        // The level is stored as an integer and the others as floats, so each is read back with
        // the getter of its own type.
        if (std::string(c.key) == "minLevelShowAd") EXPECT_EQ(prefs->GetInt(c.key), 2) << "not cached over";
        else EXPECT_EQ(prefs->GetFloat(c.key), std::stof(cachedText.at(c.key))) << "not cached over";
    }
}

// Both bounds of a back-off fetched crossed (the greatest below the least) are refused together;
// sound numbers with blanks around them are taken.
TEST_F(ServicesTest, ACrossedPairOfReloadBoundsIsRefusedWholeAndSoundNumbersAreTaken) {
    // 50 and 10 are each in range and fail only as a pair. The rewarded pair is ordered, 4 below
    // 256.5, and shows that blanks and a leading plus are accepted.
    remote->scenario.values = {{"interstitialAd_MinReloadFailedDelay", "50"},
                               {"interstitialAd_MaxReloadFailedDelay", "10"},
                               {"rewardedAd_MinReloadFailedDelay", " 4 "},
                               {"rewardedAd_MaxReloadFailedDelay", "+256.5"},
                               {"minLevelShowAd", " 7"}};
    RemoteConfigController& rc = RemoteConfigController::Instance(*world);
    bool done = false;
    rc.OnFetchCompleted = [&](bool) { done = true; };
    engine::LogCapture log;
    rc.Initialize();
    ASSERT_TRUE(RunUntil([&] { return done; }, 2));
    EXPECT_EQ(remoteValues().interstitialAd_MinReloadFailedDelay, 2);
    EXPECT_EQ(remoteValues().interstitialAd_MaxReloadFailedDelay, 128);
    // One warning covers the pair: it is filed under the greatest bound and names both the fetched
    // least and the two values kept.
    EXPECT_EQ(log.count("RemoteConfig: the fetched values: interstitialAd_MaxReloadFailedDelay = \"10\" is refused "
                        "(below interstitialAd_MinReloadFailedDelay = 50); the pair 2 and 128 is kept"),
              1);
    EXPECT_EQ(remoteValues().rewardedAd_MinReloadFailedDelay, 4);
    // 256.5 has an exact binary form, so comparing floats for equality is sound here.
    EXPECT_EQ(remoteValues().rewardedAd_MaxReloadFailedDelay, 256.5f);
    EXPECT_EQ(remoteValues().minLevelShowAd, 7);
}

TEST_F(ServicesTest, FailedAndPendingFetchesChangeNothingAndSayWhy) {
    // The task state decides the first log line; the outcome, with its reason, decides the second.
    struct Case {
        engine::LastFetchStatus outcome;
        engine::FetchFailureReason reason;
        engine::FetchTaskState task;
        std::vector<std::string> lines;  // without the frame count
    };
    for (const Case& c :
         {Case{engine::LastFetchStatus::Failure, engine::FetchFailureReason::Error, engine::FetchTaskState::Faulted,
               {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
          Case{engine::LastFetchStatus::Pending, engine::FetchFailureReason::Error, engine::FetchTaskState::Canceled,
               {"Fetch canceled.", "Latest Fetch call still pending."}}}) {
        MakeWorld();
        remote->scenario.outcome = c.outcome;
        remote->scenario.failureReason = c.reason;
        remote->scenario.taskState = c.task;
        // The server does hold a value, so the level staying at 1 shows that an unsuccessful fetch
        // is not applied.
        remote->scenario.values = {{"minLevelShowAd", "9"}};
        RemoteConfigController& rc = RemoteConfigController::Instance(*world);
        std::vector<bool> results;
        rc.OnFetchCompleted = [&](bool ok) { results.push_back(ok); };
        engine::LogCapture log;
        rc.Initialize();
        ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 2));
        // The callback also runs for a fetch that fails or is still pending, once and with false,
        // so a caller waiting on it is released.
        EXPECT_EQ(results, (std::vector<bool>{false}));
        EXPECT_EQ(remoteValues().minLevelShowAd, 1);
        const std::string frame = std::to_string(world->time().frameCount);
        EXPECT_EQ(log.count(c.lines[0]), 1);
        EXPECT_EQ(log.count(c.lines[1] + frame), 1) << c.lines[1];
    }
    // Throttled: the end of the throttling, then the frame count.
    MakeWorld();
    remote->scenario.outcome = engine::LastFetchStatus::Failure;
    remote->scenario.failureReason = engine::FetchFailureReason::Throttled;
    engine::LogCapture log;
    RemoteConfigController::Instance(*world).Initialize();
    RunFor(1);
    bool throttled = false;
    // The time ends in its "Z", so the frame count right behind it reads apart.
    const std::regex line(R"(Fetch throttled until \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ\d+)");
    // regex_match needs the whole line to fit, so nothing may follow the digits of the frame
    // count.
    for (auto& l : log.lines()) throttled |= std::regex_match(l.text, line);
    EXPECT_TRUE(throttled);
}
