// The facade through which every screen and manager asks for ads. Each operation reaches the one
// AdsManager (found in the loaded scenes or created on first use).
//
// Rules callers rely on:
// - ShowInterstitialAds runs onClosed exactly once: inside the call when no ad is shown (the
//   pacing gate is closed or nothing is loaded), else when the ad closes or fails to display.
// - ShowRewardedAds runs onSucceeded only after a granted reward, 0.25 s of real time later;
//   when no ad is ready it never runs it (the screens do not wait for an answer).
// - The position is stored (AdsPosition) before the manager is asked, whether or not an ad is
//   then shown; the revenue reports carry it.
// - A missing action is allowed wherever one is passed.
#pragma once

#include <functional>
#include <string>

#include "platform/world.h"

class AdsUtility final {
public:
    static void ShowRewardedAds(engine::World& world, const std::string& position,
                                std::function<void()> onSucceeded);
    static void ShowInterstitialAds(engine::World& world, const std::string& position,
                                    std::function<void()> onClosed);
    static void SetBannerVisibility(engine::World& world, bool flag);
    static void SetMrecVisibility(engine::World& world, bool flag);
    static bool ShowAppOpenAds(engine::World& world);
    static bool IsAppOpenReady(engine::World& world);
    static bool IsRewardedAdsReady(engine::World& world);
    // The banner's height in pixels; ready tells whether it has been computed (above 0).
    static float GetBannerHeightInPixels(engine::World& world, bool& ready);
};
