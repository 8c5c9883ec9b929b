// The ad mediation service: SDK key and start, banner and medium rectangle, interstitial,
// rewarded and app-open ads. There is no ad network offline, so the service is a stand-in whose
// fills, failures, delays, rewards and revenue come from a scenario (set by tests or read from
// the JSON file named by `tether --services FILE`); the defaults make a normal session.
//
// Rules callers rely on:
// - Every callback arrives on the main thread in the frame loop's task step, never inside the
//   call that asked, after the scenario's latency in real time (at least one frame).
// - The ready notice arrives once after InitializeSdk (never when the scenario says the service
//   does not start). Before it, loads and shows of every format are refused (a load fails, a
//   show fails to display) and the banner calls are only remembered.
// - A load of a full-screen ad ends in loaded or load failed. A show of a ready ad leads to
//   displayed, revenue paid, for a rewarded ad the reward, then hidden; a show of an ad that is
//   not ready, or one the scenario makes fail, leads to display failed only. A shown ad is used
//   up: the format is not ready again until the next load succeeds.
// - While a full-screen ad is up the application is reported paused, and resumed after the
//   hidden callback (as a phone does), when the scenario's pausesApp is set.
// - In a window a shown full-screen ad is a full-screen card drawn over everything (in LateFrame,
//   so install the service after the interface) that closes after showSeconds or on a click;
//   headless it closes after showSeconds.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/world.h"

namespace engine {

enum class AdFormat { Banner, MRec, Interstitial, Rewarded, AppOpen };
std::string_view ToString(AdFormat format);

enum class BannerPosition { BottomCenter };

// What the service tells about one ad.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string format;
    std::string networkName;
    std::string placement;
    double revenue = 0;  // US dollars
    std::string ToString() const;
};

struct ErrorInfo {
    int code = 0;  // 204: no fill, -23: not ready to show, -1: other
    std::string message;
    std::string ToString() const;
};

struct Reward {
    std::string label = "coins";
    int amount = 1;
};

// Callbacks of one format; the manager sets the ones it wants. Empty ones are skipped.
struct AdCallbacks {
    std::function<void(const std::string& adUnit, const AdInfo&)> loaded;
    std::function<void(const std::string& adUnit, const ErrorInfo&)> loadFailed;
    std::function<void(const std::string& adUnit, const AdInfo&)> displayed;
    std::function<void(const std::string& adUnit, const ErrorInfo&, const AdInfo&)> displayFailed;
    std::function<void(const std::string& adUnit, const AdInfo&)> hidden;
    std::function<void(const std::string& adUnit, const AdInfo&)> clicked;
    std::function<void(const std::string& adUnit, const AdInfo&)> revenuePaid;
    std::function<void(const std::string& adUnit, const Reward&, const AdInfo&)> rewardGranted;
    std::function<void(const std::string& adUnit, const AdInfo&)> expanded;   // medium rectangle
    std::function<void(const std::string& adUnit, const AdInfo&)> collapsed;  // medium rectangle
};

// How one format behaves in the stand-in.
struct AdFormatScenario {
    double loadLatency = 0.5;    // seconds of real time from a load to its answer
    int failFirstLoads = 0;      // the first n loads of the run fail (no fill)
    bool fill = true;            // false: every load fails
    bool displayFails = false;   // a show of a ready ad fails to display
    double showSeconds = 2.0;    // how long a shown ad stays up
    bool grantReward = true;     // rewarded: the reward is granted before the close
    bool reportsRevenue = true;
    bool reportsClose = true;    // false: the hidden callback never comes (a broken network)
    double revenue = 0.0015;
    std::string network = "OfflineNetwork";
};

struct AdScenario {
    bool sdkStarts = true;
    double sdkLatency = 0.3;
    bool pausesApp = true;
    float adaptiveBannerHeightDp = 50;
    AdFormatScenario banner, mrec, interstitial, rewarded, appOpen;

    AdFormatScenario& of(AdFormat f);
    // Reads the "ads" section ({"sdkStarts": true, "interstitial": {"fill": false}, ...}); false
    // with where and the field named in error, leaving the scenario as it was.
    bool FromJson(const nlohmann::json& j, const std::string& where, std::string& error);
};

class AdService final : public System {
public:
    // drawCard: draw shown full-screen ads as a card (a window); headless they are not drawn.
    explicit AdService(World& world, bool drawCard = false) : _world(world), _drawCard(drawCard) {}
    AdScenario scenario;

    // Start.
    void SetSdkInitializedCallback(std::function<void()> ready) { _onReady = std::move(ready); }
    void SetSdkKey(std::string key) { _sdkKey = std::move(key); }
    void InitializeSdk();
    bool IsInitialized() const { return _ready; }
    const std::string& sdkKey() const { return _sdkKey; }

    AdCallbacks& callbacks(AdFormat format) { return _callbacks[static_cast<int>(format)]; }

    // Banner and medium rectangle.
    void CreateBanner(const std::string& adUnit, BannerPosition position);
    void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value);
    void UpdateBannerPosition(const std::string& adUnit, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& adUnit, Color color);
    void ShowBanner(const std::string& adUnit);
    void HideBanner(const std::string& adUnit);
    // Adaptive banner height in density-independent units for a width in dp (-1: the screen's).
    float GetAdaptiveBannerHeight(float widthDp) const;
    void CreateMRec(const std::string& adUnit, BannerPosition position);
    void ShowMRec(const std::string& adUnit);
    void HideMRec(const std::string& adUnit);

    // Full-screen formats (Interstitial, Rewarded, AppOpen).
    void Load(AdFormat format, const std::string& adUnit);
    bool IsReady(AdFormat format, const std::string& adUnit) const;
    void Show(AdFormat format, const std::string& adUnit, const std::string& placement = {},
              const std::string& customData = {});
    // Closes the ad on screen now, as the player's tap on its close control would.
    void CloseShownAd();

    // What tests read.
    struct BannerState {
        bool created = false;
        bool visible = false;  // the last show or hide asked for
        std::map<std::string, std::string> extraParameters;
        Color background{0, 0, 0, 0};
    };
    const BannerState& banner(const std::string& adUnit) { return _banners[adUnit]; }
    int loadRequests(AdFormat f) const { return _loadRequests[static_cast<int>(f)]; }
    int showRequests(AdFormat f) const { return _showRequests[static_cast<int>(f)]; }
    bool isShowingFullScreen() const { return _shown.active; }

    void LateFrame() override;

private:
    struct Shown {
        bool active = false;
        AdFormat format = AdFormat::Interstitial;
        std::string adUnit;
        AdInfo info;
        uint64_t serial = 0;
        bool displayedSent = false;  // a close waits until displayed has been delivered
    };
    AdInfo InfoFor(AdFormat format, const std::string& adUnit, const std::string& placement = {});
    void Later(double seconds, std::function<void()> fn);
    void Close(uint64_t serial);
    void ClosedPause();

    World& _world;
    bool _drawCard;
    std::string _sdkKey;
    std::function<void()> _onReady;
    bool _started = false;
    bool _ready = false;
    AdCallbacks _callbacks[5];
    std::map<std::string, BannerState> _banners;
    std::map<std::string, bool> _readyUnits[5];
    int _loadRequests[5] = {};
    int _showRequests[5] = {};
    int _loadsDone[5] = {};
    Shown _shown;
    uint64_t _serial = 0;
};

}  // namespace engine
