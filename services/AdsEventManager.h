// The hub of the ad events that the ad manager raises. Only the loading screen listens (to the
// two app-open events). Each event keeps its listeners in subscription order; a listener stays
// while its Subscription lives; a raise calls the list as it stood when the raise began. Each
// world has its own hub (AdsEventManager::Of).
#pragma once

#include "core/StaticEvent.h"
#include "platform/world.h"

struct AdsEventManager final {
    // Banner height in pixels, at banner set-up and again at banner creation.
    StaticEvent<float> OnBannerResized;
    // An app-open ad is being shown.
    StaticEvent<> OnAppOpenAdReadyToShow;
    // An app-open ad has closed or failed to display.
    StaticEvent<> OnAppOpenAdClosed;
    StaticEvent<> OnInterstitialAdRecordImpression;
    StaticEvent<> OnRewardedAdRecordImpression;
    // true when a rewarded ad has loaded, false when one starts to show.
    StaticEvent<bool> OnRewardedAdStateChanged;
    // A rewarded ad was asked for, none is ready, and the device is offline / online.
    StaticEvent<> OnRewardedAdsNotReadyCauseNoInternet;
    StaticEvent<> OnRewardedAdsNotReadyCauseLoading;

    void NotifyEventBannerResized(float size) { OnBannerResized.Invoke(size); }
    void NotifyEventAppOpenAdReadyToShow() { OnAppOpenAdReadyToShow.Invoke(); }
    void NotifyEventAppOpenAdClosed() { OnAppOpenAdClosed.Invoke(); }
    void NotifyEventInterstitialAdRecordImpression() { OnInterstitialAdRecordImpression.Invoke(); }
    void NotifyEventRewardedAdRecordImpression() { OnRewardedAdRecordImpression.Invoke(); }
    void NotifyEventRewardedAdStateChanged(bool state) { OnRewardedAdStateChanged.Invoke(state); }
    void NotifyEventRewardedAdsNotReadyCauseInternetNotReachable() {
        OnRewardedAdsNotReadyCauseNoInternet.Invoke();
    }
    void NotifyEventRewardedAdsNotReadyCauseLoading() { OnRewardedAdsNotReadyCauseLoading.Invoke(); }

    // The hub of world.
    static AdsEventManager& Of(engine::World& world) { return world.Context<AdsEventManager>(); }
};
