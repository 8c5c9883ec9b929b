// The facade through which the game asks for ads. For now no ad is ever shown: an interstitial
// request runs its close action on the next frame (the flow never waits on an ad), a rewarded
// request never grants, and the banner and medium-rectangle wishes are only remembered. The ad
// manager and its formats join it with the services' work.
//
// Rules callers rely on: a close action runs exactly once, never inside the call that asked.
#pragma once

#include <functional>
#include <string>

#include "platform/world.h"

class AdsUtility final {
public:
    // Position of the latest request per format, carried by the revenue reports.
    static void ShowInterstitialAds(engine::World& world, const std::string& position,
                                    std::function<void()> onClosed);
    static void ShowRewardedAds(engine::World& world, const std::string& position,
                                std::function<void()> onSucceeded);
    static void SetBannerVisibility(engine::World& world, bool flag);
    static void SetMrecVisibility(engine::World& world, bool flag);
};
