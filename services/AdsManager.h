// The one component that talks to the ad mediation service: starts it, creates the banner and
// the medium rectangle and shows or hides them as the game wants, loads and shows the
// interstitial, rewarded and app-open ads, and reports every paid impression to analytics. The
// game reaches it through AdsUtility.
//
// Rules callers rely on:
// - Initialize starts the service once per world; a second call only logs an error.
// - ShowInterstitialAd runs its action exactly once: at once when the pacing gate is closed or
//   no ad is loaded, else when the shown ad closes or fails to display, or, when the service
//   reports neither: 1 s of real time after the game resumes from the displayed ad (its card
//   is gone), or when the watchdog gives up on it (no display within 10 s of real time, or no
//   close within 120 s of the show). A close or display failure reported after that changes
//   nothing.
// - ShowRewardedAd runs its action only after a granted reward, 0.25 s of real time later, and
//   never otherwise.
// - The pacing gate is closed for 10 s after Initialize, while an interstitial is up, for
//   interstitialAd_Interval after it closes or fails, and interstitialAdRewarded_Interval after
//   a rewarded ad closes; the overlapping waits open it when the earliest ends.
// - Failed loads retry after 2^n s bounded by the remote least and greatest waits, endlessly.
// - App-open ads are refused while the block counter is above 0, while one is up, and when the
//   loaded one is 2 hours old or older (that one is then reloaded). Each full-screen ad's
//   revenue raises the counter at most once and the same ad's close (or, when the close is never
//   reported, the return to the app or the next show of its format) lowers it 5 s of game time
//   later, so it always returns to 0.
// - The manager's waits run on real time, except the 5 s app-open hold, which runs on game time.
// - Without an ad service on the world the service never reports ready: nothing loads.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/SingletonComponent.h"
#include "platform/tasks.h"
#include "platform/world.h"

namespace engine {
class AdService;
struct AdInfo;
}  // namespace engine

class AdsManager final : public SingletonComponent<AdsManager> {
    ENGINE_COMPONENT(AdsManager)
public:
    enum class RewardedAdsRequestState { None = 0, Requested = 1, Succeeded = 2, Failed = 3 };

    // What outlives the manager in one world: the build's settings and the service start.
    struct WorldState {
        // Settings of the build (content/settings/ads.json), read once per world.
        std::string adsSdkKey;
        std::string ad_id_interstitial;
        std::string ad_id_rewarded;
        std::string ad_id_banner;
        std::string ad_id_appopen;
        std::string ad_id_mrec;
        bool settingsLoaded = false;
        // The service start has been requested in this world.
        bool adsSdkStarted = false;
    };
    static WorldState& StateOf(engine::World& world) { return world.Context<WorldState>(); }

    static constexpr float StartGateSeconds = 10;
    static constexpr float AppOpenHoldSeconds = 5;
    static constexpr double AppOpenMaxAgeHours = 2.0;
    static constexpr float RewardDelaySeconds = 0.25f;
    static constexpr float InterstitialDisplayWatchdogSeconds = 10;
    static constexpr float InterstitialCloseWatchdogSeconds = 120;
    static constexpr float InterstitialResumeGraceSeconds = 1;

    std::function<void()> InterstitialAd_CloseAction;
    std::function<void()> RewardedAd_SucceededAction;
    bool doneAdsInterval = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    bool isInitialized = false;
    bool isShowingBanner = true;
    float bannerHeight = 0;
    bool isShowingMrec = true;
    bool isShowingAppOpenAds = false;
    int blockAppOpenAd = 0;
    std::chrono::system_clock::time_point appOpenAdLoadTime = std::chrono::system_clock::time_point::min();
    int appOpenRetryAttemp = 0;
    engine::RoutineHandle loadRewardedAdsDelayRoutine;
    RewardedAdsRequestState rewardedAdsRequestState = RewardedAdsRequestState::None;

    bool Initialized() const { return isInitialized; }
    bool IsShowingAppOpenAds() const { return isShowingAppOpenAds; }

    void Awake() override;
    void OnDestroy() override { UnregisterInstance(); }
    void OnApplicationPause(bool paused) override;

    // Reads the SDK key and the unit ids from settings/ads.json under the content root; a field
    // that is missing or malformed is logged with the file and field and left empty.
    static bool LoadSettings(engine::World& world);
    // The reading itself, into a state of the caller's (the content check uses it): every problem is
    // one line in errors, naming the file and the field. True when there was none.
    static bool ReadSettings(const std::filesystem::path& contentRoot, WorldState& into, std::vector<std::string>& errors);
    // The back-off wait after the n-th failure in a row.
    static float ReloadDelay(int attempt, float leastWait, float greatestWait);

    void Initialize();
    void UpdateBannerAdVisibility();
    void UpdateMRecAdVisibility();
    void SetBannerAdVisibility(bool flag);
    void SetMRecAdVisibility(bool flag);
    float GetBannerHeightInPixels(bool& ready) const;
    float Dp2Px(float dp) const;
    void ImpressionSuccessEvent(const engine::AdInfo* info, const std::string& format,
                                const std::optional<std::string>& position);

    // Interstitial.
    void ShowInterstitialAd(const std::string& position, std::function<void()> ClosedEvent);
    bool IsInterstitialLoaded() const;
    void LoadInterstitialAd();
    void WaitInterstitalAdsInterval(float interval);
    void SetAdsInterval(float interval);

    // Rewarded.
    void ShowRewardedAd(const std::string& position, std::function<void()> succeededEvent);
    bool IsRewardedReady() const;
    void LoadRewardedAd();

    // App-open.
    bool ShowAppOpenAd();
    bool IsAppOpenReady();
    bool IsAppOpenAdAvailable() const;
    void LoadAppOpenAd();
    void BlockAppOpenAds() { ++blockAppOpenAd; }
    void UnlockAppOpenAds() { UnlockAppOpenAdsDelayed(); }
    void BlockAppOpenAds_Unite() { BlockAppOpenAds(); }
    void UnlockAppOpenAds_Unite() { UnlockAppOpenAds(); }

private:
    engine::AdService* service() const;
    WorldState& state() const { return StateOf(world()); }
    void OnSdkReady();
    void InitializeAppOpenAds();
    void InitializeBannerAds();
    void InitializeMRecAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void CreateBannerAd();
    void CreateMRecAd();
    float ComputeBannerHeight();

    void OnInterstitialHiddenEvent();
    void OnInterstitialAdFailedToDisplayEvent();
    void OnInterstitialLoadFailedEvent();
    void OnRewardedAdFailedEvent();
    void OnRewardedAdDismissedEvent();
    void OnAppOpenAdHiddenEvent();
    void OnAppOpenAdLoadFailedEvent();
    // The app-open hold raised by a full-screen ad's revenue, and its release.
    void RaiseBlockFor(int format);
    void ReleaseBlockFor(int format);
    void UnlockAppOpenAdsDelayed();
    bool AppOpenTest();

    engine::Task RealDelayThen(float seconds, std::function<void()> action);
    engine::Task InterstitialWatchdog(uint64_t serial);
    engine::Task InterstitialResumeWatchdog(uint64_t serial);
    void StartRealDelay(float seconds, std::function<void()> action);

    // Watchdog state of the interstitial on screen.
    uint64_t _interstitialSerial = 0;
    bool _interstitialPending = false;
    bool _interstitialDisplayed = false;
    bool _blockRaised[2] = {false, false};  // interstitial, rewarded
    bool _appOpenReloadAsked = false;
};
