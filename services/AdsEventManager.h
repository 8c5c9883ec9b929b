// The hub of the ad events that the ad manager raises. Only the loading screen listens (to the
// two app-open events). Each event keeps its listeners in subscription order; a listener stays
// while its Subscription lives; a raise calls the list as it stood when the raise began.
#pragma once

#include "core/StaticEvent.h"

struct AdsEventManager final {
    // Banner height in pixels, at banner set-up and again at banner creation.
    static inline StaticEvent<float> OnBannerResized;
    // An app-open ad is being shown.
    static inline StaticEvent<> OnAppOpenAdReadyToShow;
    // An app-open ad has closed or failed to display.
    static inline StaticEvent<> OnAppOpenAdClosed;
    static inline StaticEvent<> OnInterstitialAdRecordImpression;
    static inline StaticEvent<> OnRewardedAdRecordImpression;
    // true when a rewarded ad has loaded, false when one starts to show.
    static inline StaticEvent<bool> OnRewardedAdStateChanged;
    // A rewarded ad was asked for, none is ready, and the device is offline / online.
    static inline StaticEvent<> OnRewardedAdsNotReadyCauseNoInternet;
    static inline StaticEvent<> OnRewardedAdsNotReadyCauseLoading;

    static void NotifyEventBannerResized(float size) { OnBannerResized.Invoke(size); }
    static void NotifyEventAppOpenAdReadyToShow() { OnAppOpenAdReadyToShow.Invoke(); }
    static void NotifyEventAppOpenAdClosed() { OnAppOpenAdClosed.Invoke(); }
    static void NotifyEventInterstitialAdRecordImpression() { OnInterstitialAdRecordImpression.Invoke(); }
    static void NotifyEventRewardedAdRecordImpression() { OnRewardedAdRecordImpression.Invoke(); }
    static void NotifyEventRewardedAdStateChanged(bool state) { OnRewardedAdStateChanged.Invoke(state); }
    static void NotifyEventRewardedAdsNotReadyCauseInternetNotReachable() {
        OnRewardedAdsNotReadyCauseNoInternet.Invoke();
    }
    static void NotifyEventRewardedAdsNotReadyCauseLoading() { OnRewardedAdsNotReadyCauseLoading.Invoke(); }
};
