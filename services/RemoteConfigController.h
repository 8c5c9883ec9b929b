// The remotely tunable values, in static fields with their compiled defaults, read directly by
// the game manager and the ad manager. For now only the compiled defaults: Initialize parses the
// rate-us levels from them; the fetch, the cache and the service join it with the services' work.
#pragma once

#include <string>
#include <vector>

#include "core/SingletonComponent.h"

class RemoteConfigController final : public SingletonComponent<RemoteConfigController> {
    ENGINE_COMPONENT(RemoteConfigController)
public:
    static inline float interstitialAd_Interval = 25;
    static inline float interstitialAdRewarded_Interval = 20;
    static inline float interstitialAd_MinReloadFailedDelay = 2;
    static inline float interstitialAd_MaxReloadFailedDelay = 128;
    static inline float rewardedAd_MinReloadFailedDelay = 2;
    static inline float rewardedAd_MaxReloadFailedDelay = 128;
    // Interstitials are asked for only from this level on.
    static inline int minLevelShowAd = 1;
    // The rate-us levels as text, level numbers separated by '|'.
    static inline std::string showRateLevelData = "2|18|28";
    // Parsed from showRateLevelData by GetShowRateLevels; empty until Initialize.
    static inline std::vector<int> showRateLevels;

    void Initialize();
    // Fills showRateLevels from showRateLevelData; entries that are not whole numbers are skipped.
    static void GetShowRateLevels();
};
