#include "services/AdsUtility.h"

#include "platform/log.h"
#include "platform/tasks.h"

namespace {

engine::Task runNextFrame(engine::World& world, std::function<void()> action) {
    co_await engine::NextFrame(world);
    if (action) action();
}

}  // namespace

void AdsUtility::ShowInterstitialAds(engine::World& world, const std::string& position,
                                     std::function<void()> onClosed) {
    engine::Log::Info("AdsUtility.ShowInterstitialAds: " + position + ": no ad service, going on");
    runNextFrame(world, std::move(onClosed)).Forget(world);
}

void AdsUtility::ShowRewardedAds(engine::World&, const std::string& position, std::function<void()>) {
    // A rewarded ad that does not complete never calls back.
    engine::Log::Info("AdsUtility.ShowRewardedAds: " + position + ": no ad service");
}

void AdsUtility::SetBannerVisibility(engine::World&, bool) {}

void AdsUtility::SetMrecVisibility(engine::World&, bool) {}
