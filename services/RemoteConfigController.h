// The remotely tunable values, in the world's Values with their compiled defaults, read directly
// by the game manager and the ad manager at the moment of use. Initialize overlays them with the
// values cached in the preferences, registers them as the service's defaults and fetches; a
// successful fetch takes the server's values over and caches them for the next run.
//
// Rules callers rely on:
// - Every value in force is sane: intervals and back-off bounds lie in [1, 86400] s with the
//   greatest reload wait not below the least, and minLevelShowAd is a whole number of at least 1.
//   A cached or fetched value that is not a number (read strictly: the whole text, no "inf"),
//   or lies outside its range, is refused with a warning naming the key and the value received,
//   and the value in force before (cached or compiled) is kept; a pair of reload bounds whose
//   greatest lies below its least is refused together. Refused values are never cached.
// - OnFetchCompleted runs once per fetch, on the main thread: true after a successful fetch and
//   read, false after a failed or pending one (and at once when there is no service).
// - Each fetch step writes an info line with the frame count appended directly.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/world.h"

class RemoteConfigController final : public SingletonComponent<RemoteConfigController> {
    ENGINE_COMPONENT(RemoteConfigController)
public:
    // The values in force in one world, from their compiled defaults on; they outlive the
    // controller (read before it starts and after it goes).
    struct Values {
        float interstitialAd_Interval = 25;
        float interstitialAdRewarded_Interval = 20;
        float interstitialAd_MinReloadFailedDelay = 2;
        float interstitialAd_MaxReloadFailedDelay = 128;
        float rewardedAd_MinReloadFailedDelay = 2;
        float rewardedAd_MaxReloadFailedDelay = 128;
        // Interstitials are asked for only from this level on.
        int minLevelShowAd = 1;
        // The rate-us levels as text, level numbers separated by '|'.
        std::string showRateLevelData = "2|18|28";
        // Registered as the default of ad_config_key; nothing reads it.
        std::string ad_config;
        std::string ad_config_key = "ad_unit_id_pool";
        // Parsed from showRateLevelData by GetShowRateLevels; empty until Initialize.
        std::vector<int> showRateLevels;
    };
    static Values& ValuesOf(engine::World& world) { return world.Context<Values>(); }

    std::function<void(bool)> OnFetchCompleted;
    bool isDataFetched = false;

    void Initialize();
    // Overlays the values with the cached preferences, then parses the rate-us levels.
    void LoadData();
    void FetchDataAsync();
    // Fills showRateLevels from showRateLevelData; entries that are not whole numbers are skipped.
    static void GetShowRateLevels(Values& values);

private:
    void FetchComplete(int taskState);
    void RefrectProperties();
    void SaveData();
    std::string frame() const;
    Values& values() const { return ValuesOf(world()); }
};
