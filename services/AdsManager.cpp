/*
 * Drives the ads of one world through the ad service: start-up, loading, showing, retrying and
 * pacing. Awake reads the settings and Initialize starts the service; its ready report leads to
 * OnSdkReady, which installs the callbacks for each format and begins the loads. From then on
 * control alternates between the game's show calls and the service's reports, which run the stored
 * actions, load the next ad and start timed waits. The formats meet in two shared values:
 * doneAdsInterval, the gate that paces interstitials, and blockAppOpenAd, a counter that refuses
 * app-open ads while above 0. Settings and the started flag live in the world's state, so a later
 * manager in the same world finds them set.
 */
#include "services/AdsManager.h"

#include <cctype>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/ads.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "services/AdsEventManager.h"
#include "services/AdsPosition.h"
#include "services/AnalyticsController.h"
#include "services/RemoteConfigController.h"

using engine::AdFormat;
using engine::AdInfo;
using engine::ErrorInfo;

namespace {

// Indexes into _blockRaised, which has two entries, so a further format with a hold needs a larger
// array as well.
constexpr int kInterstitialBlock = 0;
constexpr int kRewardedBlock = 1;

std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", s);
    return buf;
}

// True when s has exactly the given length and ok accepts each character. The characters are taken
// as unsigned char because std::isalnum and std::isxdigit are undefined for negative values other
// than EOF.
bool AllOf(const std::string& s, size_t length, bool (*ok)(unsigned char)) {
    if (s.size() != length) return false;
    for (unsigned char c : s)
        if (!ok(c)) return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Settings and start-up

bool AdsManager::ReadSettings(const std::filesystem::path& contentRoot, WorldState& into,
                              std::vector<std::string>& errors) {
    const auto file = contentRoot / "settings" / "ads.json";
    nlohmann::json j;
    std::string why;
    if (!engine::jsontext::ParseFile(file, j, why)) {
        errors.push_back(file.string() + ": " + why + "; no ad unit is configured");
        return false;
    }
    if (!j.is_object()) {
        errors.push_back(file.string() + ": not a JSON object; no ad unit is configured");
        return false;
    }
    // These lambdas capture nothing, which lets them convert to the plain function pointer that
    // AllOf takes.
    auto key = [](unsigned char c) -> bool { return std::isalnum(c) || c == '_'; };
    auto hex = [](unsigned char c) -> bool { return std::isxdigit(c) != 0; };
    bool ok = true;
    auto read = [&](const char* field, std::string& out, size_t length, bool (*valid)(unsigned char), const char* what) {
        // A missing field and one that is not a string both become an empty string, which then
        // fails the length test, so the three mistakes share one error line.
        const std::string value = j.contains(field) && j[field].is_string() ? j[field].get<std::string>() : "";
        if (!AllOf(value, length, valid)) {
            errors.push_back(file.string() + ": " + field + ": expected " + what);
            ok = false;
            return;
        }
        // Reached only by a valid value; after a bad one the field in into keeps what it held
        // before.
        out = value;
    };
    // A bad field does not end the reading: the remaining fields are still checked, so one run
    // lists all the problems in the file.
    read("adsSdkKey", into.adsSdkKey, 86, key, "86 letters, digits or underscores");
    read("ad_id_interstitial", into.ad_id_interstitial, 16, hex, "16 hexadecimal digits");
    read("ad_id_rewarded", into.ad_id_rewarded, 16, hex, "16 hexadecimal digits");
    read("ad_id_banner", into.ad_id_banner, 16, hex, "16 hexadecimal digits");
    read("ad_id_appopen", into.ad_id_appopen, 16, hex, "16 hexadecimal digits");
    read("ad_id_mrec", into.ad_id_mrec, 16, hex, "16 hexadecimal digits");
    return ok;
}

bool AdsManager::LoadSettings(engine::World& world) {
    WorldState& state = StateOf(world);
    // Set before the reading and whatever its outcome, so a bad file is reported once and a later
    // Awake in this world does not read it again.
    state.settingsLoaded = true;
    std::vector<std::string> errors;
    const bool ok = ReadSettings(world.content().root(), state, errors);
    for (const std::string& e : errors) engine::Log::Error(e);
    return ok;
}

// Gives 2^attempt seconds held between the two bounds. With bounds 5 and 60, attempt 1 gives 2,
// raised to 5; attempt 4 gives 16; attempt 7 gives 128, cut to 60. If leastWait is above
// greatestWait, leastWait wins whenever it also exceeds the power.
float AdsManager::ReloadDelay(int attempt, float leastWait, float greatestWait) {
    const float a = static_cast<float>(std::pow(2.0, static_cast<double>(attempt)));
    return leastWait > a ? leastWait : std::min(a, greatestWait);
}

void AdsManager::Awake() {
    RegisterInstance();
    if (!state().settingsLoaded) LoadSettings(world());
}

// Looked up anew at each call and null in a world without an ad service, so callers test it unless
// an earlier step has already proved it is there.
engine::AdService* AdsManager::service() const { return world().system<engine::AdService>(); }

// Both parameters are taken by value because a coroutine keeps its own copies of them across the
// wait; a reference could outlive what it refers to.
engine::Task AdsManager::RealDelayThen(float seconds, std::function<void()> action) {
    co_await engine::DelayRealtime(world(), seconds);
    if (action) action();
}

void AdsManager::StartRealDelay(float seconds, std::function<void()> action) {
    StartRoutine(RealDelayThen(seconds, std::move(action)));
}

void AdsManager::Initialize() {
    if (state().adsSdkStarted) {
        engine::Log::Error("AdsManager.Initialize: the ad service start was already requested");
        return;
    }
    engine::Log::Info("AdsManager.Initialize at " + Seconds(world().time().realtimeSinceStartup) + " s");
    // Set before the service is looked up, so a world without a service also counts as started and
    // a second call there logs the error too.
    state().adsSdkStarted = true;
    // The start gate: closed now, open 10 s of real time later.
    doneAdsInterval = false;
    // The gate opens even when no service exists or it never reports ready, because this wait is
    // started before either is known.
    StartRealDelay(StartGateSeconds, [this] { doneAdsInterval = true; });
    auto* s = service();
    if (!s) {
        engine::Log::Warning("AdsManager.Initialize: no ad service; no ad will load");
        return;
    }
    engine::Ref<AdsManager> self(this);
    // Registered before InitializeSdk so that a quick ready report is not missed. The callback
    // holds a Ref instead of this and does nothing when the Ref yields null; the format callbacks
    // below follow the same pattern.
    s->SetSdkInitializedCallback([self] {
        if (auto* m = self.get()) m->OnSdkReady();
    });
    s->SetSdkKey(state().adsSdkKey);
    s->InitializeSdk();
}

// Runs from the service's own callback, which is why the Initialize methods below use service()
// without a null test. App-open and rewarded loads start at once, the banner and medium rectangle
// are created after 0.5 s, and the interstitial load starts after 1 s.
void AdsManager::OnSdkReady() {
    engine::Log::Info("AdsManager: ad service ready at " + Seconds(world().time().realtimeSinceStartup) + " s");
    isInitialized = true;
    InitializeAppOpenAds();
    InitializeBannerAds();
    InitializeMRecAds();
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

// ---------------------------------------------------------------------------------------------
// Banner and medium rectangle

float AdsManager::Dp2Px(float dp) const {
    auto* device = world().system<engine::Device>();
    // Density-independent pixels are defined at 160 dpi: 50 dp on a 320 dpi screen gives 100
    // pixels. Without a device the factor is 1.
    return dp * ((device ? device->dpi() : 160.0f) / 160.0f);
}

// Stores the height and raises the resize event even when the value is unchanged or, without a
// service, 0, so listeners must accept repeats and zero.
float AdsManager::ComputeBannerHeight() {
    auto* s = service();
    bannerHeight = s ? Dp2Px(s->GetAdaptiveBannerHeight(-1)) : 0;
    AdsEventManager::Of(world()).NotifyEventBannerResized(bannerHeight);
    return bannerHeight;
}

void AdsManager::InitializeBannerAds() {
    engine::Ref<AdsManager> self(this);
    service()->callbacks(AdFormat::Banner).revenuePaid = [self](const std::string&, const AdInfo& info) {
        // The position is read when the impression is paid, not when the callback is installed, so
        // the report carries the label that is current at that moment.
        if (auto* m = self.get()) m->ImpressionSuccessEvent(&info, "banner", AdsPosition::Of(m->world()).positionBanner);
    };
    StartRealDelay(0.5f, [this] { CreateBannerAd(); });
    // Raised now, ahead of the delayed creation, so the layout can make room before the banner
    // exists; CreateBannerAd computes the height again.
    ComputeBannerHeight();
}

void AdsManager::CreateBannerAd() {
    auto* s = service();
    if (!s) return;
    s->CreateBanner(state().ad_id_banner, engine::BannerPosition::BottomCenter);
    s->SetBannerExtraParameter(state().ad_id_banner, "adaptive_banner", "true");
    s->UpdateBannerPosition(state().ad_id_banner, engine::BannerPosition::BottomCenter);
    // Applies the current wish to the new banner. A SetBannerAdVisibility call made before the
    // creation has its lasting effect here.
    UpdateBannerAdVisibility();
    s->SetBannerBackgroundColor(state().ad_id_banner, engine::Color(0, 0, 0, 1));
    ComputeBannerHeight();
    engine::Log::Info("AdsManager: banner height " + std::to_string(bannerHeight));
}

void AdsManager::UpdateBannerAdVisibility() {
    auto* s = service();
    if (!s) return;
    // isShowingBanner holds what the game wants, not what is on screen. An app-open ad overrides
    // it without changing it, so the banner comes back by itself when OnAppOpenAdHiddenEvent calls
    // this again.
    if (!isShowingBanner || isShowingAppOpenAds) s->HideBanner(state().ad_id_banner);
    else s->ShowBanner(state().ad_id_banner);
}

void AdsManager::InitializeMRecAds() {
    engine::Ref<AdsManager> self(this);
    auto& cb = service()->callbacks(AdFormat::MRec);
    cb.loaded = [](const std::string&, const AdInfo& info) {
        engine::Log::Warning("AdsManager: medium rectangle loaded");
        engine::Log::Warning(info.ToString());
    };
    cb.loadFailed = [](const std::string&, const ErrorInfo& error) {
        engine::Log::Warning("AdsManager: medium rectangle failed to load");
        engine::Log::Warning(error.ToString());
    };
    cb.clicked = [](const std::string&, const AdInfo&) {};
    cb.revenuePaid = [self](const std::string&, const AdInfo& info) {
        if (auto* m = self.get()) m->ImpressionSuccessEvent(&info, "mrec", AdsPosition::Of(m->world()).positionMRec);
    };
    cb.expanded = [](const std::string&, const AdInfo&) {};
    cb.collapsed = [](const std::string&, const AdInfo&) {};
    StartRealDelay(0.5f, [this] { CreateMRecAd(); });
}

void AdsManager::CreateMRecAd() {
    auto* s = service();
    if (!s) return;
    s->CreateMRec(state().ad_id_mrec, engine::BannerPosition::BottomCenter);
    // As with the banner, a wish set before the creation is applied once the medium rectangle
    // exists.
    UpdateMRecAdVisibility();
    engine::Log::Info("CreateMRecAd");
}

void AdsManager::UpdateMRecAdVisibility() {
    auto* s = service();
    if (!isShowingMrec || isShowingAppOpenAds) {
        engine::Log::Info("Hide mrec");
        if (s) s->HideMRec(state().ad_id_mrec);
    } else {
        engine::Log::Info("Show mrec");
        if (s) s->ShowMRec(state().ad_id_mrec);
    }
}

void AdsManager::SetBannerAdVisibility(bool flag) {
    isShowingBanner = flag;
    UpdateBannerAdVisibility();
}

void AdsManager::SetMRecAdVisibility(bool flag) {
    isShowingMrec = flag;
    UpdateMRecAdVisibility();
}

// ready stays false until a positive height has been computed, so without a service the caller
// gets 0 and false.
float AdsManager::GetBannerHeightInPixels(bool& ready) const {
    ready = bannerHeight > 0;
    return bannerHeight;
}

// The common end of the revenue callbacks. The caller names the format and the position, the unit,
// network and revenue come from info, and a null info reports nothing.
void AdsManager::ImpressionSuccessEvent(const AdInfo* info, const std::string& format,
                                        const std::optional<std::string>& position) {
    if (!info) return;
    AnalyticsController::Instance(world()).LogEventAdsRevenue(position, info->adUnitIdentifier, info->networkName,
                                                              format, info->revenue, "usd");
}

// ---------------------------------------------------------------------------------------------
// Interstitial

void AdsManager::InitializeInterstitialAds() {
    engine::Ref<AdsManager> self(this);
    auto& cb = service()->callbacks(AdFormat::Interstitial);
    cb.loaded = [self](const std::string&, const AdInfo&) {
        if (auto* m = self.get()) {
            // A success ends the run of failures, so the next failure starts the back-off again
            // from 2^1 s.
            m->interstitialRetryAttempt = 0;
            engine::Log::Warning("AdsManager: interstitial loaded");
        }
    };
    cb.loadFailed = [self](const std::string&, const ErrorInfo&) {
        if (auto* m = self.get()) m->OnInterstitialLoadFailedEvent();
    };
    cb.displayFailed = [self](const std::string&, const ErrorInfo&, const AdInfo&) {
        if (auto* m = self.get()) m->OnInterstitialAdFailedToDisplayEvent();
    };
    cb.hidden = [self](const std::string&, const AdInfo&) {
        if (auto* m = self.get()) m->OnInterstitialHiddenEvent();
    };
    cb.displayed = [self](const std::string&, const AdInfo&) {
        // Tells the watchdog which of its two limits applies, and lets a return to the game count
        // as a sign that the ad is gone.
        if (auto* m = self.get()) m->_interstitialDisplayed = true;
    };
    cb.clicked = [](const std::string&, const AdInfo&) {};
    cb.revenuePaid = [self](const std::string&, const AdInfo& info) {
        auto* m = self.get();
        if (!m) return;
        m->ImpressionSuccessEvent(&info, "interstitial", AdsPosition::Of(m->world()).positionInterstitial);
        // Coming back from a full-screen ad can look like a return to the app, where
        // OnApplicationPause tries an app-open ad. The hold makes AppOpenTest refuse it, so the
        // player does not get two ads in a row.
        m->RaiseBlockFor(kInterstitialBlock);
        AdsEventManager::Of(m->world()).NotifyEventInterstitialAdRecordImpression();
    };
    StartRealDelay(1.0f, [this] { LoadInterstitialAd(); });
}

bool AdsManager::IsInterstitialLoaded() const {
    auto* s = service();
    return s && s->IsReady(AdFormat::Interstitial, state().ad_id_interstitial);
}

void AdsManager::LoadInterstitialAd() {
    if (auto* s = service()) s->Load(AdFormat::Interstitial, state().ad_id_interstitial);
}

// The position argument is not used here; the revenue report takes its label from AdsPosition.
void AdsManager::ShowInterstitialAd(const std::string&, std::function<void()> ClosedEvent) {
    if (!doneAdsInterval) {
        if (ClosedEvent) ClosedEvent();
        // Logged only when an ad was ready, so the event counts the shows that the gate alone
        // prevented.
        if (IsInterstitialLoaded()) AnalyticsController::Instance(world()).LogEvent("ad_failed_interval");
        return;
    }
    if (!IsInterstitialLoaded()) {
        if (ClosedEvent) ClosedEvent();
        return;
    }
    // A hold left by an earlier ad that paid but never reported its close goes now.
    ReleaseBlockFor(kInterstitialBlock);
    // The action, the flags and the watchdog are all set before Show, so a report that arrives
    // during that call already finds them in place.
    InterstitialAd_CloseAction = std::move(ClosedEvent);
    doneAdsInterval = false;
    _interstitialPending = true;
    _interstitialDisplayed = false;
    // The new serial retires the watchdogs of earlier interstitials: they wake, see a different
    // number and end.
    StartRoutine(InterstitialWatchdog(++_interstitialSerial));
    service()->Show(AdFormat::Interstitial, state().ad_id_interstitial);
}

// Guards one show in two stages, counted from the show: 10 s for the display, then the rest of the
// 120 s for the close. It ends the ad through the same handlers as the service's reports, so the
// action, the reload and the gate wait are the same either way.
engine::Task AdsManager::InterstitialWatchdog(uint64_t serial) {
    co_await engine::DelayRealtime(world(), InterstitialDisplayWatchdogSeconds);
    // Tested after each wait, since the ad may have ended, or a newer one may have begun, while
    // this routine slept.
    if (serial != _interstitialSerial || !_interstitialPending) co_return;
    if (!_interstitialDisplayed) {
        engine::Log::Warning("AdsManager: the interstitial was not displayed within " +
                             Seconds(InterstitialDisplayWatchdogSeconds) + " s; the game goes on");
        OnInterstitialAdFailedToDisplayEvent();
        co_return;
    }
    // The first 10 s have already passed, so 110 s remain of the 120.
    co_await engine::DelayRealtime(world(), InterstitialCloseWatchdogSeconds - InterstitialDisplayWatchdogSeconds);
    if (serial != _interstitialSerial || !_interstitialPending) co_return;
    engine::Log::Warning("AdsManager: the interstitial's close was not reported within " +
                         Seconds(InterstitialCloseWatchdogSeconds) + " s; the game goes on");
    OnInterstitialHiddenEvent();
}

// Several returns to the game during one ad start several of these. The first to find the ad
// pending closes it, and the others then see the cleared flag and end.
engine::Task AdsManager::InterstitialResumeWatchdog(uint64_t serial) {
    // The return to the game after a shown interstitial means its card is gone; a service may
    // report the close a moment after the resume, so it gets a short grace first.
    co_await engine::DelayRealtime(world(), InterstitialResumeGraceSeconds);
    if (serial != _interstitialSerial || !_interstitialPending) co_return;
    engine::Log::Warning("AdsManager: the interstitial's close was not reported by the return to the game; the "
                         "game goes on");
    OnInterstitialHiddenEvent();
}

void AdsManager::OnInterstitialHiddenEvent() {
    // A report that comes after the game already went on (the return to the game or the
    // watchdog closed the ad) finds everything done: the action ran, the reload and the gate
    // wait were started.
    if (!_interstitialPending) return;
    // Cleared before the action runs, so a second report arriving meanwhile stops at the test
    // above.
    _interstitialPending = false;
    // The member is emptied before the call, so the action may itself show another ad and store a
    // new action without that one being wiped afterwards.
    if (auto action = std::exchange(InterstitialAd_CloseAction, nullptr)) action();
    LoadInterstitialAd();
    doneAdsInterval = false;
    WaitInterstitalAdsInterval(RemoteConfigController::ValuesOf(world()).interstitialAd_Interval);
    ReleaseBlockFor(kInterstitialBlock);
}

// Reached from the service's report and from the watchdog when no display came in time; the
// pending flag lets only the first of them act.
void AdsManager::OnInterstitialAdFailedToDisplayEvent() {
    if (!_interstitialPending) return;  // as for a late close report
    _interstitialPending = false;
    if (auto action = std::exchange(InterstitialAd_CloseAction, nullptr)) action();
    doneAdsInterval = false;
    WaitInterstitalAdsInterval(RemoteConfigController::ValuesOf(world()).interstitialAd_Interval);
    LoadInterstitialAd();
}

void AdsManager::OnInterstitialLoadFailedEvent() {
    // Raised before the wait is computed, so the first failure waits 2^1 s, within the remote
    // bounds, rather than 2^0.
    ++interstitialRetryAttempt;
    const auto& remote = RemoteConfigController::ValuesOf(world());
    const float wait = ReloadDelay(interstitialRetryAttempt, remote.interstitialAd_MinReloadFailedDelay,
                                   remote.interstitialAd_MaxReloadFailedDelay);
    StartRealDelay(wait, [this] { LoadInterstitialAd(); });
}

// Opens the gate after interval but does not close it; callers do that first. Earlier waits are
// not cancelled: if a 30 s wait is running and a 60 s one starts 10 s later, the gate opens 20 s
// into the second.
void AdsManager::WaitInterstitalAdsInterval(float interval) {
    StartRealDelay(interval, [this] { doneAdsInterval = true; });
}

void AdsManager::SetAdsInterval(float interval) {
    doneAdsInterval = false;
    WaitInterstitalAdsInterval(interval);
}

// ---------------------------------------------------------------------------------------------
// Rewarded

void AdsManager::InitializeRewardedAds() {
    engine::Ref<AdsManager> self(this);
    auto& cb = service()->callbacks(AdFormat::Rewarded);
    cb.loaded = [self](const std::string&, const AdInfo&) {
        auto* m = self.get();
        if (!m) return;
        engine::Log::Warning("AdsManager: rewarded ad loaded");
        m->rewardedAdsRequestState = RewardedAdsRequestState::Succeeded;
        m->rewardedRetryAttempt = 0;
        AdsEventManager::Of(m->world()).NotifyEventRewardedAdStateChanged(true);
    };
    cb.loadFailed = [self](const std::string&, const ErrorInfo&) {
        if (auto* m = self.get()) m->OnRewardedAdFailedEvent();
    };
    cb.displayFailed = [self](const std::string&, const ErrorInfo&, const AdInfo&) {
        auto* m = self.get();
        if (!m) return;
        m->rewardedAdsRequestState = RewardedAdsRequestState::None;
        // LoadRewardedAd moves the state on to Requested. The stored action is not run, because no
        // reward was granted; the next show replaces it.
        m->LoadRewardedAd();
    };
    cb.displayed = [](const std::string&, const AdInfo&) {};
    cb.clicked = [](const std::string&, const AdInfo&) {};
    cb.hidden = [self](const std::string&, const AdInfo&) {
        if (auto* m = self.get()) m->OnRewardedAdDismissedEvent();
    };
    cb.rewardGranted = [self](const std::string&, const engine::Reward&, const AdInfo&) {
        auto* m = self.get();
        if (!m) return;
        m->StartRealDelay(RewardDelaySeconds, [m] {
            // Taken and cleared in one step at the end of the wait, so a repeated grant report for
            // the same ad does not pay the reward twice.
            if (auto action = std::exchange(m->RewardedAd_SucceededAction, nullptr)) action();
        });
    };
    cb.revenuePaid = [self](const std::string&, const AdInfo& info) {
        auto* m = self.get();
        if (!m) return;
        m->ImpressionSuccessEvent(&info, "rewarded", AdsPosition::Of(m->world()).positionRewarded);
        m->RaiseBlockFor(kRewardedBlock);
        AdsEventManager::Of(m->world()).NotifyEventRewardedAdRecordImpression();
    };
    LoadRewardedAd();
}

bool AdsManager::IsRewardedReady() const {
    auto* s = service();
    return s && s->IsReady(AdFormat::Rewarded, state().ad_id_rewarded);
}

// The Requested state tells ShowRewardedAd that a load is under way, so a player tapping
// repeatedly does not start more of them.
void AdsManager::LoadRewardedAd() {
    if (auto* s = service()) s->Load(AdFormat::Rewarded, state().ad_id_rewarded);
    rewardedAdsRequestState = RewardedAdsRequestState::Requested;
}

// Ends in one of three ways: the ad is shown, the offline event is raised, or the loading event is
// raised. In the last two succeededEvent is dropped, not kept for the next ad, so the player has
// to ask again.
void AdsManager::ShowRewardedAd(const std::string&, std::function<void()> succeededEvent) {
    if (IsRewardedReady()) {
        // Lets go of a hold from an earlier rewarded ad whose close was not reported, so that this
        // ad can raise its own.
        ReleaseBlockFor(kRewardedBlock);
        RewardedAd_SucceededAction = std::move(succeededEvent);
        service()->Show(AdFormat::Rewarded, state().ad_id_rewarded);
        AdsEventManager::Of(world()).NotifyEventRewardedAdStateChanged(false);
        return;
    }
    auto* device = world().system<engine::Device>();
    // Without a device the connection counts as present. This return comes before the retry is
    // touched, so a waiting back-off keeps running while offline.
    if (device && !device->InternetReachable()) {
        AdsEventManager::Of(world()).NotifyEventRewardedAdsNotReadyCauseInternetNotReachable();
        return;
    }
    // The player wants an ad now, so the rest of the back-off is skipped. Stopping the waiting
    // retry first keeps it from adding a second load to the one started below.
    if (loadRewardedAdsDelayRoutine) StopRoutine(loadRewardedAdsDelayRoutine);
    loadRewardedAdsDelayRoutine = {};
    // During a back-off the state is Failed, so this loads at once; while a load is under way it
    // is Requested, and only the event is raised.
    if (rewardedAdsRequestState != RewardedAdsRequestState::Requested) LoadRewardedAd();
    AdsEventManager::Of(world()).NotifyEventRewardedAdsNotReadyCauseLoading();
}

void AdsManager::OnRewardedAdFailedEvent() {
    rewardedAdsRequestState = RewardedAdsRequestState::Failed;
    ++rewardedRetryAttempt;
    const auto& remote = RemoteConfigController::ValuesOf(world());
    const float wait = ReloadDelay(rewardedRetryAttempt, remote.rewardedAd_MinReloadFailedDelay,
                                   remote.rewardedAd_MaxReloadFailedDelay);
    // The handle is kept so that ShowRewardedAd can cut this wait short, and it is cleared after
    // the load so that a finished routine is not stopped later.
    loadRewardedAdsDelayRoutine = StartRoutine(RealDelayThen(wait, [this] {
        LoadRewardedAd();
        loadRewardedAdsDelayRoutine = {};
    }));
}

// Leaves RewardedAd_SucceededAction alone, because the reward wait may still be running when the
// close arrives. The gate is closed here too, so an interstitial does not follow directly on a
// rewarded ad.
void AdsManager::OnRewardedAdDismissedEvent() {
    rewardedAdsRequestState = RewardedAdsRequestState::None;
    LoadRewardedAd();
    doneAdsInterval = false;
    WaitInterstitalAdsInterval(RemoteConfigController::ValuesOf(world()).interstitialAdRewarded_Interval);
    ReleaseBlockFor(kRewardedBlock);
}

// ---------------------------------------------------------------------------------------------
// App-open

void AdsManager::InitializeAppOpenAds() {
    engine::Ref<AdsManager> self(this);
    auto& cb = service()->callbacks(AdFormat::AppOpen);
    cb.revenuePaid = [self](const std::string&, const AdInfo& info) {
        if (auto* m = self.get()) m->ImpressionSuccessEvent(&info, "app_open", AdsPosition::Of(m->world()).positionAppOpen);
    };
    cb.displayed = [self](const std::string&, const AdInfo&) {
        auto* m = self.get();
        if (!m) return;
        // Set before the banner update, which reads it to decide on hiding.
        m->isShowingAppOpenAds = true;
        m->UpdateBannerAdVisibility();
    };
    cb.displayFailed = [self](const std::string&, const ErrorInfo&, const AdInfo&) {
        auto* m = self.get();
        if (!m) return;
        m->LoadAppOpenAd();
        // A failed display counts as a close for listeners, so a screen waiting for the ad to end
        // can go on.
        AdsEventManager::Of(m->world()).NotifyEventAppOpenAdClosed();
    };
    cb.hidden = [self](const std::string&, const AdInfo&) {
        if (auto* m = self.get()) m->OnAppOpenAdHiddenEvent();
    };
    cb.loaded = [self](const std::string&, const AdInfo&) {
        auto* m = self.get();
        if (!m) return;
        auto* device = m->world().system<engine::Device>();
        // Taken from the same clock that AppOpenTest reads, as the age is the difference between
        // the two.
        m->appOpenAdLoadTime = device ? device->UtcNow() : std::chrono::system_clock::now();
        m->_appOpenReloadAsked = false;
        engine::Log::Warning("AdsManager: app-open ad loaded");
    };
    cb.loadFailed = [self](const std::string&, const ErrorInfo&) {
        if (auto* m = self.get()) m->OnAppOpenAdLoadFailedEvent();
    };
    LoadAppOpenAd();
}

// Asks only whether the service has an ad; AppOpenTest adds the holds, the ad already on screen
// and the age.
bool AdsManager::IsAppOpenAdAvailable() const {
    auto* s = service();
    return s && s->IsReady(AdFormat::AppOpen, state().ad_id_appopen);
}

void AdsManager::LoadAppOpenAd() {
    if (auto* s = service()) s->Load(AdFormat::AppOpen, state().ad_id_appopen);
}

// Not a pure query: finding a stale ad starts a reload, so calling IsAppOpenReady can do that as
// well.
bool AdsManager::AppOpenTest() {
    if (blockAppOpenAd != 0 || isShowingAppOpenAds || !IsAppOpenAdAvailable()) return false;
    auto* device = world().system<engine::Device>();
    const auto now = device ? device->UtcNow() : std::chrono::system_clock::now();
    // min() stands for no load recorded yet. It has to be caught before the subtraction below,
    // which would overflow with it.
    if (appOpenAdLoadTime == std::chrono::system_clock::time_point::min()) return false;
    // Fractional hours: an ad loaded 90 minutes ago gives 1.5 and may be shown, while one of
    // exactly 2.0 is refused.
    const double hours = std::chrono::duration<double, std::ratio<3600>>(now - appOpenAdLoadTime).count();
    if (hours < AppOpenMaxAgeHours) return true;
    // Too old to show: ask for a fresh one, once per stale ad.
    if (!_appOpenReloadAsked) {
        _appOpenReloadAsked = true;
        LoadAppOpenAd();
    }
    return false;
}

bool AdsManager::IsAppOpenReady() { return AppOpenTest(); }

bool AdsManager::ShowAppOpenAd() {
    if (!AppOpenTest()) return false;
    // AppOpenTest has just found an ad ready, which proves that the service exists.
    service()->Show(AdFormat::AppOpen, state().ad_id_appopen);
    AdsEventManager::Of(world()).NotifyEventAppOpenAdReadyToShow();
    return true;
}

void AdsManager::OnAppOpenAdHiddenEvent() {
    // Raised at once and lowered 5 s later, so the return to the game that follows the close does
    // not bring up another app-open ad.
    ++blockAppOpenAd;
    UnlockAppOpenAdsDelayed();
    // Must come before UpdateBannerAdVisibility, which would otherwise keep the banner hidden.
    isShowingAppOpenAds = false;
    LoadAppOpenAd();
    UpdateBannerAdVisibility();
    AdsEventManager::Of(world()).NotifyEventAppOpenAdClosed();
}

// Keeps its own failure count but shares the interstitial's remote bounds for the wait.
void AdsManager::OnAppOpenAdLoadFailedEvent() {
    ++appOpenRetryAttemp;
    const auto& remote = RemoteConfigController::ValuesOf(world());
    const float wait = ReloadDelay(appOpenRetryAttemp, remote.interstitialAd_MinReloadFailedDelay,
                                   remote.interstitialAd_MaxReloadFailedDelay);
    StartRealDelay(wait, [this] { LoadAppOpenAd(); });
}

void AdsManager::RaiseBlockFor(int format) {
    if (_blockRaised[format]) return;  // one hold per ad, however often it reports revenue
    _blockRaised[format] = true;
    ++blockAppOpenAd;
}

void AdsManager::ReleaseBlockFor(int format) {
    if (!_blockRaised[format]) return;  // a close without revenue raised nothing to release
    // The flag drops now and the counter 5 s later. If the next ad of this format pays in between,
    // the counter goes from 1 to 2 and back to 1, so the new hold survives the old release.
    _blockRaised[format] = false;
    UnlockAppOpenAdsDelayed();
}

void AdsManager::UnlockAppOpenAdsDelayed() {
    // The manager is passed as a parameter, not captured: the lambda object is gone once this
    // statement ends, while a coroutine's parameters are copied into its frame and last through
    // the wait.
    StartRoutine([](AdsManager* m) -> engine::Task {
        co_await engine::Delay(m->world(), AppOpenHoldSeconds);
        // The floor matters because AppOpenTest refuses on any value other than 0; a negative
        // count from an unmatched unlock would block app-open ads too.
        if (m->blockAppOpenAd > 0) --m->blockAppOpenAd;
    }(this));
}

void AdsManager::OnApplicationPause(bool paused) {
    if (paused) {
        // Labels the ad that the return to the app may show, so its revenue is reported under this
        // position.
        AdsPosition::Of(world()).positionAppOpen = "app_paused";
        return;
    }
    // Back in the game, no full-screen ad is in front any more: a hold whose ad never reported
    // its close is let go (5 s from now), so the counter cannot stay raised for good.
    if (_interstitialPending && _interstitialDisplayed) StartRoutine(InterstitialResumeWatchdog(_interstitialSerial));
    ReleaseBlockFor(kInterstitialBlock);
    ReleaseBlockFor(kRewardedBlock);
    // The releases above take effect only after 5 s, so a hold that was raised until now still
    // refuses the app-open ad on this return.
    ShowAppOpenAd();
}
