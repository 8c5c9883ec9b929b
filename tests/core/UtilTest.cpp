// The static helpers: level log names, screen shape classes, random animation variants, coins,
// delayed actions bound to their owner.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/flow/FlowFixture.h"
#include "core/Constants.h"
#include "core/GlobalEvent.h"
#include "core/Util.h"
#include "platform/log.h"
#include "platform/device.h"
#include "platform/screen.h"
#include "support/temp_dir.h"

using Utils::Util;

// Three digits are a minimum width, not a limit: 9 becomes "009" and 10 becomes "010", while 1000
// keeps all four digits. The prefix is passed through as given, so one helper serves the start,
// win and lose events.
TEST(Util, LevelLogNamesPadTheNumberToThreeDigits) {
    struct Case {
        const char* type;
        int level;
        const char* expected;
    };
    for (const Case& c : {Case{"Win", 9, "Win_Level_009"}, Case{"Win", 10, "Win_Level_010"},
                          Case{"Win", 100, "Win_Level_100"}, Case{"Win", 1000, "Win_Level_1000"},
                          Case{"Start", 7, "Start_Level_007"}, Case{"Lose", 123, "Lose_Level_123"}}) {
        // A new capture for each case, so that a name logged by an earlier case can't satisfy the
        // check.
        engine::LogCapture log;
        EXPECT_EQ(Util::GetLevelLogInfo(c.type, c.level), c.expected);
        EXPECT_TRUE(log.contains(c.expected)) << "the name is also logged";
    }
}

TEST(Util, ScreenShapesAreClassedByTheirRatio) {
    struct Case {
        int w, h;
        ScreenAspectRatio expected;
    };
    // The class follows height over width, not the pixel size: 1080x1920 and 720x1280 both give
    // 1.78, 1080x2340 gives 2.17 and 1536x2048 gives 1.33. A ratio that fits no class (2400 / 1080
    // = 2.22), a landscape screen and a size of zero by zero all yield None.
    for (const Case& c : {Case{1080, 1920, ScreenAspectRatio::AR16By9}, Case{720, 1280, ScreenAspectRatio::AR16By9},
                          Case{1080, 2160, ScreenAspectRatio::AR18By9}, Case{1080, 2340, ScreenAspectRatio::AR19Point5By9},
                          Case{1536, 2048, ScreenAspectRatio::AR4By3}, Case{1080, 2400, ScreenAspectRatio::None},
                          Case{1920, 1080, ScreenAspectRatio::None}, Case{0, 0, ScreenAspectRatio::None}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::LogCapture log;
        EXPECT_EQ(Util::GetScreenAspectRatio(c.w, c.h), c.expected);
        EXPECT_TRUE(log.contains("width=" + std::to_string(c.w) + ", height=" + std::to_string(c.h)));
    }
    // The overload that takes a world reads the size from its Screen system: 2160 / 1080 = 2,
    // which is 18:9.
    engine::World w;
    w.AddSystem<engine::Screen>(1080, 2160);
    EXPECT_EQ(Util::GetScreenAspectRatio(w), ScreenAspectRatio::AR18By9);
}

TEST(Util, RandomAnimationStatesStayInTheirRangeAndReachEveryVariant) {
    engine::World w;  // no device: a fresh generator at every call
    std::set<std::string> seen;
    // Both bounds are inclusive, so 1 and 4 name four variants. With even draws, the chance that
    // one of them is missing after 400 calls is about 0.75 to the power of 400, so comparing the
    // whole set doesn't depend on luck.
    for (int i = 0; i < 400; ++i) seen.insert(Util::GetRandomAnimationState(w, "Action", 1, 4));
    EXPECT_EQ(seen, (std::set<std::string>{"Action 1", "Action 2", "Action 3", "Action 4"}));
}

// The variants come from the run's seeded source: one seed, one sequence; another seed, another.
TEST(Util, RandomAnimationStatesFollowTheRunsSeed) {
    testsupport::TempDir dir;
    // Each call builds its own world and device, so the sequence starts at the seed again and
    // nothing is carried over from earlier draws.
    auto draws = [&](uint32_t seed) {
        engine::World w;
        w.AddSystem<engine::Device>(dir.path(), seed);
        std::vector<std::string> out;
        // With three variants, 24 even draws have 3 to the power of 24 possible sequences, enough
        // that two seeds hardly agree by chance.
        for (int i = 0; i < 24; ++i) out.push_back(Util::GetRandomAnimationState(w, "Laugh", 1, 3));
        return out;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

TEST(Util, CoinChangesRaiseTheEventEvenForZeroAndOnlyForLiveListeners) {
    engine::World w;
    int calls = 0;
    {
        // The subscription lasts as long as this handle: leaving the block destroys it, and the
        // update after the block must find no listener.
        auto sub = GlobalEvent::Of(w).OnCoinsChange.Subscribe([&] { ++calls; });
        Util::UpdateCoinsValue(w, 0);
        Util::UpdateCoinsValue(w, -1500);
        EXPECT_EQ(calls, 2);
        // A new record starts at 1000 coins, so 0 and then -1500 leave -500.
        EXPECT_EQ(GlobalVariable::Of(w).GameData.Coins, -500) << "no lower bound: callers test before spending";
    }
    Util::UpdateCoinsValue(w, 5);
    EXPECT_EQ(calls, 2) << "a dropped subscription is never called again";
    EXPECT_FALSE(GlobalEvent::Of(w).OnCoinsChange.HasListeners());
}

TEST(Util, CoinGainsSaturateAtTheMaximumAndNeverWrap) {
    struct Case {
        int32_t start;
        int gain;
        int32_t expected;
    };
    // The two ends differ: gains stop at MaxCoins, losses at the lowest 32-bit value. MaxCoins -
    // 10 + 50 would pass the maximum by 40, and the lowest value + 5 - 10 would fall 5 below the
    // type's range; both are held at the limit. The last row shows that spending from the maximum
    // is an ordinary subtraction.
    const Case cases[] = {
        {Constants::MaxCoins - 10, 50, Constants::MaxCoins},
        {Constants::MaxCoins, Constants::DefaultAdsSpinCoins, Constants::MaxCoins},
        {Constants::MaxCoins, std::numeric_limits<int>::max(), Constants::MaxCoins},
        {std::numeric_limits<int32_t>::min() + 5, -10, std::numeric_limits<int32_t>::min()},
        {Constants::MaxCoins, -Constants::DefaultSkinCost, Constants::MaxCoins - Constants::DefaultSkinCost},
    };
    for (const Case& c : cases) {
        engine::World w;
        GlobalVariable::Of(w).GameData.Coins = c.start;
        Util::UpdateCoinsValue(w, c.gain);
        EXPECT_EQ(GlobalVariable::Of(w).GameData.Coins, c.expected) << c.start << " + " << c.gain;
    }
}

TEST(Util, ActionDelayWaitsScaledTimeAndEndsWithItsOwner) {
    engine::World w;
    engine::Object* owner = w.CreateObject("Owner");
    auto* c = owner->AddComponent<Panels::Panel>();
    int ran = 0;
    // At scale 0.5 a frame of 1/60 s moves game time by 1/120 s, so the 0.5 s delay needs 60
    // frames. The loop stops one short of that, and the two frames after it leave room for
    // rounding.
    w.time().timeScale = 0.5f;
    Util::ActionDelay(*c, [&] { ++ran; }, 0.5f);
    for (int i = 0; i < 59; ++i) w.Frame(flowtest::kFrame);
    EXPECT_EQ(ran, 0) << "0.5 s of game time at half speed is a second of real time";
    w.Frame(flowtest::kFrame);
    w.Frame(flowtest::kFrame);
    EXPECT_EQ(ran, 1);

    Util::ActionDelay(*c, [&] { ++ran; }, 0.1f);
    // The owner goes before a single frame has passed. At half speed the 0.1 s delay would end
    // after about 12 frames, so the 60 that follow would show an action that outlived its owner.
    w.Destroy(owner);
    for (int i = 0; i < 60; ++i) w.Frame(flowtest::kFrame);
    EXPECT_EQ(ran, 1) << "the owner went first: the action never runs";
}

TEST(DateTime, TextRoundTripsAndRejectsImpossibleDates) {
    // 29 February exists because 2024 is a leap year, and the one-digit fields show that each is
    // padded to two digits.
    const DateTime d{2024, 2, 29, 23, 5, 9};
    EXPECT_EQ(d.ToString(), "2024-02-29T23:05:09");
    EXPECT_EQ(DateTime::Parse(d.ToString()), d);
    EXPECT_EQ(DateTime::Parse(DateTime::MinValue().ToString()), DateTime::MinValue());
    for (const char* bad : {"2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-01-01 00:00:00", "2024-01-01T24:00:00",
                            "", "2024-01-01T00:00:0x"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    using namespace std::chrono;
    // The 900 ms are cut off, not rounded: 37.9 s gives second 37.
    const auto t = local_days{year{2026} / 12 / 26} + hours{10} + minutes{11} + seconds{37} + milliseconds{900};
    EXPECT_EQ(DateTime::FromLocal(time_point_cast<system_clock::duration>(t)), (DateTime{2026, 12, 26, 10, 11, 37}));
}
