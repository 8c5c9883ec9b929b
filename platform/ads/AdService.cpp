/*
 * Stands in for an ad network: a scenario read from JSON decides when and how loads, shows and
 * closes are answered through per-format callbacks. Calls change state at once and pass their
 * answers to Later, which runs them as tasks from the next frame on. InitializeSdk has to be
 * answered before a load can succeed. Load then marks a unit ready, Show uses up that mark and
 * makes the ad the single one shown, and Close ends it with the reward and hidden callbacks.
 * LateFrame draws a card over the screen while an ad is up and turns a tap into a close.
 */
#include "platform/ads.h"

#include <cstdio>

#include "platform/ads/scenario_fields.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/tasks.h"

namespace engine {

namespace {

// Indexed by the number of an AdFormat, so the order must be the enum's.
constexpr std::string_view kFormatNames[] = {"banner", "mrec", "interstitial", "rewarded", "app_open"};

int Index(AdFormat f) { return static_cast<int>(f); }

// The answer comes after the latency, and always at a later frame than the asking call.
Task After(World& world, double seconds, std::function<void()> fn) {
    // Zero seconds still waits for the next frame, so the caller finishes its own work before fn
    // runs.
    if (seconds > 0) co_await DelayRealtime(world, seconds);
    else co_await NextFrame(world);
    if (fn) fn();
}

// Fills f field by field, so a failure can leave it half changed; FromJson passes part of a
// working copy that it drops on failure. An absent key keeps its value.
bool ReadFormat(const nlohmann::json& j, const std::string& where, AdFormatScenario& f, std::string& error) {
    using namespace scenario;
    if (!IsObject(j, where, error) ||
        !OnlyKnownKeys(j, {"loadLatency", "failFirstLoads", "fill", "displayFails", "showSeconds", "grantReward",
                           "reportsRevenue", "reportsClose", "revenue", "network"},
                       where, error))
        return false;
    return Number(j, "loadLatency", 0, 600, f.loadLatency, where, error) &&
           Int(j, "failFirstLoads", 0, 1000000, f.failFirstLoads, where, error) &&
           Bool(j, "fill", f.fill, where, error) && Bool(j, "displayFails", f.displayFails, where, error) &&
           Number(j, "showSeconds", 0, 3600, f.showSeconds, where, error) &&
           Bool(j, "grantReward", f.grantReward, where, error) &&
           Bool(j, "reportsRevenue", f.reportsRevenue, where, error) &&
           Bool(j, "reportsClose", f.reportsClose, where, error) &&
           Number(j, "revenue", 0, 1000, f.revenue, where, error) && String(j, "network", f.network, where, error);
}

}  // namespace

std::string_view ToString(AdFormat format) { return kFormatNames[Index(format)]; }

std::string AdInfo::ToString() const {
    char revenueText[64];
    std::snprintf(revenueText, sizeof revenueText, "%.6f", revenue);
    return "[AdInfo adUnitIdentifier: " + adUnitIdentifier + ", adFormat: " + format + ", networkName: " +
           networkName + ", placement: " + placement + ", revenue: " + revenueText + "]";
}

std::string ErrorInfo::ToString() const {
    return "[ErrorInfo code: " + std::to_string(code) + ", message: " + message + "]";
}

AdFormatScenario& AdScenario::of(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return banner;
        case AdFormat::MRec: return mrec;
        case AdFormat::Interstitial: return interstitial;
        case AdFormat::Rewarded: return rewarded;
        case AdFormat::AppOpen: return appOpen;
    }
    return interstitial;
}

bool AdScenario::FromJson(const nlohmann::json& j, const std::string& where, std::string& error) {
    using namespace scenario;
    if (!IsObject(j, where, error) ||
        !OnlyKnownKeys(j, {"sdkStarts", "sdkLatency", "pausesApp", "adaptiveBannerHeightDp", "banner", "mrec",
                           "interstitial", "rewarded", "appOpen"},
                       where, error))
        return false;
    // An error anywhere leaves the scenario as it was, since only a complete read is copied back.
    AdScenario next = *this;
    double bannerHeight = next.adaptiveBannerHeightDp;
    if (!Bool(j, "sdkStarts", next.sdkStarts, where, error) ||
        !Number(j, "sdkLatency", 0, 600, next.sdkLatency, where, error) ||
        !Bool(j, "pausesApp", next.pausesApp, where, error) ||
        !Number(j, "adaptiveBannerHeightDp", 0, 1000, bannerHeight, where, error))
        return false;
    next.adaptiveBannerHeightDp = static_cast<float>(bannerHeight);
    const std::pair<const char*, AdFormat> formats[] = {{"banner", AdFormat::Banner},
                                                         {"mrec", AdFormat::MRec},
                                                         {"interstitial", AdFormat::Interstitial},
                                                         {"rewarded", AdFormat::Rewarded},
                                                         {"appOpen", AdFormat::AppOpen}};
    // A missing section keeps its settings. The path grows with the key: with where as "ads", a
    // bad fill under banner is reported as ads.banner.fill.
    for (auto& [key, format] : formats)
        if (j.contains(key) && !ReadFormat(j[key], where + "." + key, next.of(format), error)) return false;
    *this = next;
    return true;
}

void AdService::Later(double seconds, std::function<void()> fn) { After(_world, seconds, std::move(fn)).Forget(_world); }

AdInfo AdService::InfoFor(AdFormat format, const std::string& adUnit, const std::string& placement) {
    const AdFormatScenario& s = scenario.of(format);
    return AdInfo{adUnit, std::string(ToString(format)), s.network, placement, s.revenue};
}

void AdService::InitializeSdk() {
    if (_started) return;
    // Set before the sdkStarts test, so after a start that the scenario refuses, further calls
    // return early and no ready callback comes.
    _started = true;
    if (!scenario.sdkStarts) return;
    Later(scenario.sdkLatency, [this] {
        // Ready comes first, so _onReady can load ads or create banners right away.
        _ready = true;
        if (_onReady) _onReady();
    });
}

void AdService::CreateBanner(const std::string& adUnit, BannerPosition) {
    _banners[adUnit].created = true;
    // A call made too early is remembered in created but gets no callback, unlike Load, which
    // answers with a failure.
    if (!_ready) return;
    const AdFormatScenario& s = scenario.banner;
    Later(s.loadLatency, [this, adUnit, fill = s.fill] {
        auto& cb = callbacks(AdFormat::Banner);
        if (fill && cb.loaded) cb.loaded(adUnit, InfoFor(AdFormat::Banner, adUnit));
        if (!fill && cb.loadFailed) cb.loadFailed(adUnit, ErrorInfo{204, "No fill"});
    });
}

void AdService::SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) {
    _banners[adUnit].extraParameters[key] = value;
}

void AdService::UpdateBannerPosition(const std::string&, BannerPosition) {}

void AdService::SetBannerBackgroundColor(const std::string& adUnit, Color color) { _banners[adUnit].background = color; }

void AdService::ShowBanner(const std::string& adUnit) {
    BannerState& b = _banners[adUnit];
    // Only the change from hidden to shown pays: show, show, hide, show on a ready banner gives
    // two payments, not three. Hiding it does not call back a payment already on its way.
    const bool wasVisible = b.visible;
    b.visible = true;
    // A banner that comes on screen earns one impression.
    if (!wasVisible && b.created && _ready && scenario.banner.reportsRevenue && scenario.banner.fill)
        Later(scenario.banner.loadLatency, [this, adUnit] {
            if (auto& cb = callbacks(AdFormat::Banner).revenuePaid) cb(adUnit, InfoFor(AdFormat::Banner, adUnit));
        });
}

void AdService::HideBanner(const std::string& adUnit) { _banners[adUnit].visible = false; }

float AdService::GetAdaptiveBannerHeight(float) const { return scenario.adaptiveBannerHeightDp; }

void AdService::CreateMRec(const std::string& adUnit, BannerPosition) {
    _banners[adUnit].created = true;
    if (!_ready) return;
    const AdFormatScenario& s = scenario.mrec;
    // Counted per format, not per unit, and shared with Load for MRec. With fill off the counter
    // stands still.
    const bool fill = s.fill && _loadsDone[Index(AdFormat::MRec)]++ >= s.failFirstLoads;
    Later(s.loadLatency, [this, adUnit, fill] {
        auto& cb = callbacks(AdFormat::MRec);
        if (fill && cb.loaded) cb.loaded(adUnit, InfoFor(AdFormat::MRec, adUnit));
        if (!fill && cb.loadFailed) cb.loadFailed(adUnit, ErrorInfo{204, "No fill"});
    });
}

void AdService::ShowMRec(const std::string& adUnit) {
    BannerState& b = _banners[adUnit];
    const bool wasVisible = b.visible;
    b.visible = true;
    if (!wasVisible && b.created && _ready && scenario.mrec.reportsRevenue && scenario.mrec.fill)
        Later(scenario.mrec.loadLatency, [this, adUnit] {
            if (auto& cb = callbacks(AdFormat::MRec).revenuePaid) cb(adUnit, InfoFor(AdFormat::MRec, adUnit));
        });
}

void AdService::HideMRec(const std::string& adUnit) { _banners[adUnit].visible = false; }

void AdService::Load(AdFormat format, const std::string& adUnit) {
    const int i = Index(format);
    ++_loadRequests[i];
    if (!_ready) {
        // Even this refusal waits a frame, and it does not use up one of the failFirstLoads.
        Later(0, [this, format, adUnit] {
            if (auto& cb = callbacks(format).loadFailed) cb(adUnit, ErrorInfo{-1, "SDK not initialized"});
        });
        return;
    }
    const AdFormatScenario& s = scenario.of(format);
    // With failFirstLoads at 2, the first two loads see 0 and 1 and fail, and the third sees 2 and
    // fills. The outcome is settled at the request, not when the answer comes.
    const bool fill = s.fill && _loadsDone[i]++ >= s.failFirstLoads;
    Later(s.loadLatency, [this, format, adUnit, fill] {
        auto& cb = callbacks(format);
        if (fill) {
            // Marked before the callback, so loaded may call Show at once.
            _readyUnits[Index(format)][adUnit] = true;
            if (cb.loaded) cb.loaded(adUnit, InfoFor(format, adUnit));
        } else if (cb.loadFailed) {
            cb.loadFailed(adUnit, ErrorInfo{204, "No fill"});
        }
    });
}

bool AdService::IsReady(AdFormat format, const std::string& adUnit) const {
    const auto& units = _readyUnits[Index(format)];
    auto it = units.find(adUnit);
    return _ready && it != units.end() && it->second;
}

void AdService::Show(AdFormat format, const std::string& adUnit, const std::string& placement, const std::string&) {
    ++_showRequests[Index(format)];
    const AdInfo info = InfoFor(format, adUnit, placement);
    const AdFormatScenario& s = scenario.of(format);
    // One ad at a time: a second Show while one is up fails. A refused show also clears the ready
    // mark, so the unit needs another Load.
    if (!IsReady(format, adUnit) || s.displayFails || _shown.active) {
        _readyUnits[Index(format)][adUnit] = false;
        Later(0, [this, format, adUnit, info] {
            if (auto& cb = callbacks(format).displayFailed) cb(adUnit, ErrorInfo{-23, "Ad not ready to show"}, info);
        });
        return;
    }
    _readyUnits[Index(format)][adUnit] = false;
    _shown = Shown{true, format, adUnit, info, ++_serial};
    const uint64_t serial = _serial;
    Later(0, [this, format, adUnit, info, serial, revenue = s.reportsRevenue] {
        // Set before the callbacks, so a CloseShownAd made from inside displayed closes the ad
        // there and then.
        if (_shown.serial == serial) _shown.displayedSent = true;
        if (scenario.pausesApp) _world.SendApplicationPause(true);
        auto& cb = callbacks(format);
        if (cb.displayed) cb.displayed(adUnit, info);
        if (revenue && cb.revenuePaid) cb.revenuePaid(adUnit, info);
    });
    // Runs beside the task above. With showSeconds at 0 both wait for the next frame, and Close
    // puts itself off if it comes first.
    Later(s.showSeconds, [this, serial] { Close(serial); });
}

void AdService::CloseShownAd() {
    if (_shown.active) Close(_shown.serial);
}

void AdService::Close(uint64_t serial) {
    // The timer, a tap and CloseShownAd can all ask for the same close. The first one wins and the
    // rest end here, even when a newer ad is up.
    if (!_shown.active || _shown.serial != serial) return;
    // hidden must not come before displayed, so the close tries again a frame later until
    // displayed has gone out.
    if (!_shown.displayedSent) {
        Later(0, [this, serial] { Close(serial); });
        return;
    }
    // Copied and cleared before the callbacks, because hidden may call Show, which needs active to
    // be false and overwrites _shown.
    const Shown shown = _shown;
    _shown.active = false;
    const AdFormatScenario& s = scenario.of(shown.format);
    auto& cb = callbacks(shown.format);
    if (shown.format == AdFormat::Rewarded && s.grantReward && cb.rewardGranted)
        cb.rewardGranted(shown.adUnit, Reward{}, shown.info);
    if (s.reportsClose && cb.hidden) cb.hidden(shown.adUnit, shown.info);
    // Sent even when reportsClose is off. An ad shown from inside hidden sends its own pause in a
    // later frame, so this resume does not undo it.
    if (scenario.pausesApp) _world.SendApplicationPause(false);
}

namespace {

// What the card says it stands for.
const char* FormatCaption(AdFormat format) {
    // The captions read "interstitial ad", "rewarded video" and "app-open ad"; Banner, MRec and a
    // value outside the enum get "banner ad".
    switch (format) {
        case AdFormat::Interstitial: return "插屏广告";
        case AdFormat::Rewarded: return "激励视频";
        case AdFormat::AppOpen: return "开屏广告";
        case AdFormat::Banner:
        case AdFormat::MRec: break;
    }
    return "横幅广告";
}

}  // namespace

void AdService::LateFrame() {
    // With the card off, taps do not close the ad either; the timer and CloseShownAd still do.
    if (!_shown.active || !_drawCard) return;
    if (Input::Of(_world).GetMouseButtonDown(0)) {
        // The close runs in the task step of the next frame, like every other answer.
        const uint64_t serial = _shown.serial;
        Later(0, [this, serial] { Close(serial); });
    }
    auto* overlay = _world.system<Overlay2D>();
    if (!overlay) return;
    const Screen& screen = Screen::Of(_world);
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    // The stand-in's card, in the game's language: what kind of ad it stands for, and how to go on.
    DrawCommand card;
    card.rect = Rect{0, 0, w, h};
    card.color = Color(0.08f, 0.09f, 0.12f, 1);
    overlay->Add(card);
    DrawCommand panel = card;
    // On a screen 1000 high the panel spans 360 to 660. The title at 530 to 630 and the caption at
    // 450 to 530 lie inside it, the hint at 200 to 280 outside.
    panel.rect = Rect{w * 0.1f, h * 0.36f, w * 0.8f, h * 0.3f};
    panel.color = Color(0.16f, 0.18f, 0.24f, 1);
    overlay->Add(panel);
    DrawCommand title;
    title.kind = DrawCommand::Text;
    title.rect = Rect{0, h * 0.53f, w, h * 0.1f};
    title.text = "广告";
    title.fontSize = 96;
    overlay->Add(title);
    DrawCommand kind = title;
    kind.rect = Rect{0, h * 0.45f, w, h * 0.08f};
    kind.text = FormatCaption(_shown.format);
    kind.fontSize = 48;
    kind.color = Color(0.85f, 0.87f, 0.9f, 1);
    overlay->Add(kind);
    DrawCommand hint = title;
    hint.rect = Rect{0, h * 0.2f, w, h * 0.08f};
    // Reads "tap anywhere to close"; the press above is taken without looking at its position.
    hint.text = "点击任意处关闭";
    hint.fontSize = 44;
    hint.color = Color(0.8f, 0.82f, 0.86f, 1);
    overlay->Add(hint);
}

}  // namespace engine
