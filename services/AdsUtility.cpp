/*
 * Passes ad requests on to the world's AdsManager and keeps no state of its own. Rewarded and
 * interstitial requests first write their position to AdsPosition, so a report raised while the ad
 * runs finds the current one. The banner and rectangle setters store the wanted state in the
 * manager's flag and then call its update method, which takes no argument, so the flag has to be
 * written first.
 */
#include "services/AdsUtility.h"

#include "platform/ads.h"
#include "platform/log.h"
#include "services/AdsManager.h"
#include "services/AdsPosition.h"

void AdsUtility::ShowRewardedAds(engine::World& world, const std::string& position,
                                 std::function<void()> onSucceeded) {
    AdsPosition::Of(world).positionRewarded = position;
    AdsManager::Instance(world).ShowRewardedAd(position, std::move(onSucceeded));
}

void AdsUtility::ShowInterstitialAds(engine::World& world, const std::string& position,
                                     std::function<void()> onClosed) {
    AdsPosition::Of(world).positionInterstitial = position;
    // A world without the service (tests of the flow) can never show one: say so once per ask.
    if (!world.system<engine::AdService>())
        engine::Log::Info("AdsUtility.ShowInterstitialAds: " + position + ": no ad service, going on");
    // Reached without an ad service too: the test above only logs. The manager now owns onClosed
    // and has to run it, or the caller's flow stops here.
    AdsManager::Instance(world).ShowInterstitialAd(position, std::move(onClosed));
}

void AdsUtility::SetBannerVisibility(engine::World& world, bool flag) {
    AdsManager& m = AdsManager::Instance(world);
    m.isShowingBanner = flag;
    m.UpdateBannerAdVisibility();
}

void AdsUtility::SetMrecVisibility(engine::World& world, bool flag) {
    AdsManager& m = AdsManager::Instance(world);
    m.isShowingMrec = flag;
    m.UpdateMRecAdVisibility();
}

bool AdsUtility::ShowAppOpenAds(engine::World& world) { return AdsManager::Instance(world).ShowAppOpenAd(); }

bool AdsUtility::IsAppOpenReady(engine::World& world) { return AdsManager::Instance(world).IsAppOpenReady(); }

bool AdsUtility::IsRewardedAdsReady(engine::World& world) { return AdsManager::Instance(world).IsRewardedReady(); }

float AdsUtility::GetBannerHeightInPixels(engine::World& world, bool& ready) {
    return AdsManager::Instance(world).GetBannerHeightInPixels(ready);
}
