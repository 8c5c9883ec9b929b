/*
 * Runs the start-up sequence and then two routines side by side: LoadScene, which fills the bar
 * and lets the next scene in, and ShowLoadingText, which animates the label. Start decides whether
 * this is a first session before LoadScene begins, because that flag selects the timing. Remote
 * configuration follows its own path through OnAnalyticsReady, and LoadScene does not wait for it.
 * The app-open events switch the cover panel through ShowPanel.
 */
#include "core/flow/LoadingManager.h"

#include <algorithm>

#include "core/GlobalVariable.h"
#include "core/PlayerRecord.h"
#include "core/Util.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/world.h"
#include "services/AdsEventManager.h"
#include "services/AdsManager.h"
#include "services/AdsUtility.h"
#include "services/AnalyticsController.h"
#include "services/RemoteConfigController.h"

namespace Managers {

namespace {

// The dots rise to three and fall again, so the step from the last entry back to the first also
// changes one dot. At 0.2 s a step, a full round takes 1.2 s.
constexpr const char* kLoadingTexts[] = {"LOADING", "LOADING.", "LOADING..", "LOADING...", "LOADING..", "LOADING."};
constexpr float kLoadingTextStep = 0.2f;
constexpr float kPauseAfterWait = 0.1f;
constexpr float kCompleteWithin = 0.5f;
// A bar time that is not positive would never fill (or divide by zero): the least taken instead.
constexpr float kLeastBarTime = 0.01f;

}  // namespace

void LoadingManager::Validate(engine::Validation& v) const {
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (!(FirstSessionTimeLoader > 0)) v.Error("FirstSessionTimeLoader", "must be above 0 seconds");
    if (!(SecondSessionTimeLoader > 0)) v.Error("SecondSessionTimeLoader", "must be above 0 seconds");
}

void LoadingManager::Awake() {
    PublishInstance(*this);
    // LoadScene still has work to do after the next scene is activated, such as showing the ad, so
    // this object has to outlive its own scene.
    world().DontDestroyOnLoad(&object());
}

void LoadingManager::Start() {
    engine::World& w = world();
    // Already in the scene it would load (a manager placed in "Main"): the game has started, so
    // only the cover panel is kept.
    if (w.currentSceneName() == nextScene) return;
    w.time().targetFrameRate = 60;
    Utils::Util::LoadGameData(w);
    GlobalVariable& g = GlobalVariable::Of(w);
    // MinValue stands for a record with no first start stored, so this test makes sense only after
    // LoadGameData.
    if (g.GameData.FirstTouchDateTime.IsMinValue()) {
        auto* device = w.system<engine::Device>();
        PlayerRecord::Of(w).SetFirstStart(device ? DateTime::FromLocal(device->LocalNow()) : DateTime::Now());
        g.IsFirstSession = true;
    }
    AdsManager::Instance(w).Initialize();
    AnalyticsController& analytics = AnalyticsController::Instance(w);
    if (analytics.IsReady()) {
        OnAnalyticsReady();
    } else {
        // Analytics may become ready after this manager has gone, so the handler holds a reference
        // and does nothing once it is empty.
        engine::Ref<LoadingManager> self(this);
        analytics.OnAnalyticsReady.push_back([self] {
            if (auto* m = self.get()) m->OnAnalyticsReady();
        });
    }
    _onAdShown = AdsEventManager::Of(world()).OnAppOpenAdReadyToShow.Subscribe([this] { ShowPanel(true); });
    _onAdClosed = AdsEventManager::Of(world()).OnAppOpenAdClosed.Subscribe([this] { ShowPanel(false); });
    AdsUtility::SetBannerVisibility(w, false);
    AdsUtility::SetMrecVisibility(w, false);
    StartRoutine(LoadScene());
    StartRoutine(ShowLoadingText());
}

void LoadingManager::OnAnalyticsReady() {
    engine::World& w = world();
    RemoteConfigController& rc = RemoteConfigController::Instance(w);
    engine::Ref<LoadingManager> self(this);
    // Set before Initialize, so that the handler is in place however early the fetch completes.
    rc.OnFetchCompleted = [self](bool result) {
        if (auto* m = self.get()) m->OnRemoteConfigFetched(result);
    };
    rc.Initialize();
    if (auto* device = w.system<engine::Device>()) AnalyticsController::Instance(w).SetUserId(device->UniqueId());
}

void LoadingManager::OnRemoteConfigFetched(bool) {}

// Gives 0 when there is no bar or it has no RectTransform. LoadScene then computes widths of 0 but
// keeps the same timing.
float LoadingManager::barWidth() const {
    if (!loadingBar) return 0;
    auto* rt = loadingBar->object().GetComponent<engine::RectTransform>();
    return rt ? rt->sizeDelta.x : 0;
}

void LoadingManager::SetBarWidth(float width) {
    if (!loadingBar) return;
    if (auto* rt = loadingBar->object().GetComponent<engine::RectTransform>()) rt->sizeDelta.x = width;
}

engine::Task LoadingManager::FrameWait() { co_await engine::NextFrame(world()); }

engine::Task LoadingManager::LoadScene() {
    engine::World& w = world();
    auto load = w.scenes().LoadSceneAsync(nextScene);
    // Holds the scene back until the bar is full, even if loading finishes sooner.
    load->allowSceneActivation = false;
    // The designed width must be read before the bar is set to 0, as it exists nowhere else and
    // scales each later step.
    _barWidth = barWidth();
    const float W = _barWidth;
    SetBarWidth(0);
    // Each pass of the loops below is one frame; t counts the frames' scaled time.
    auto dt = [&w] { return w.time().deltaTime; };
    if (GlobalVariable::Of(world()).IsFirstSession) {
        engine::Log::Info("Loading in first session");
        const float total = std::max(FirstSessionTimeLoader, kLeastBarTime);
        float t = 0;
        while (t < total) {
            t += dt();
            // The last frame usually overshoots the total, so the share is capped: 3.02 s of 3 s
            // counts as 1.
            SetBarWidth(W * std::min(t / total, 1.0f));
            co_await FrameWait();
        }
        SetBarWidth(W);
        load->allowSceneActivation = true;
        while (!load->isDone) co_await FrameWait();
    } else {
        const float total = std::max(SecondSessionTimeLoader, kLeastBarTime);
        float t = 0;
        while (t < total) {
            t += dt();
            SetBarWidth(W * std::min(t / total, 1.0f));
            co_await FrameWait();
            // Checked once a frame after the wait; a ready ad ends the loop early and leaves t
            // below total.
            if (AdsUtility::IsAppOpenReady(w)) {
                engine::Log::Info("Open ads in LoadingManager is ready");
                _isOpenAdsReady = true;
                break;
            }
        }
        co_await engine::Delay(w, kPauseAfterWait);
        // True only after an early end. With an ad ready at 2 s of 6, the bar stands at a third;
        // end becomes 2.5, so the bar jumps to just over 2 / 2.5, or 80 percent, and fills within
        // the remaining 0.5 s.
        if (t < total) {
            const float end = t + kCompleteWithin;
            float t2 = t;
            while (t2 < end) {
                t2 += dt();
                SetBarWidth(W * std::min(t2 / end, 1.0f));
                co_await FrameWait();
            }
        }
        SetBarWidth(W);
        load->allowSceneActivation = true;
        while (!load->isDone) co_await FrameWait();
        // The ad waits until the scene has loaded and is skipped if the load failed.
        if (!load->failed && _isOpenAdsReady) AdsUtility::ShowAppOpenAds(w);
    }
    if (load->failed) engine::Log::Error("LoadingManager: the scene '" + nextScene + "' could not be loaded");
}

engine::Task LoadingManager::ShowLoadingText() {
    // This loop has no end of its own. Without a label it keeps its rhythm and writes nothing.
    for (size_t i = 0;; i = (i + 1) % std::size(kLoadingTexts)) {
        if (loadingText) loadingText->setText(kLoadingTexts[i]);
        co_await engine::Delay(world(), kLoadingTextStep);
    }
}

}  // namespace Managers
