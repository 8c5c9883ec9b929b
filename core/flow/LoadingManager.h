// The loading screen's manager: it starts the game. It lives in the loading scene, keeps its
// object across the load of "Main", loads the saved record, marks the first session, starts the
// ad, analytics and remote-configuration services and loads "Main" in the background behind a
// timed bar and a "LOADING" text. Afterwards its cover panel hides the game while an app-open ad
// is up, at start and on every return to the app.
//
// Rules callers rely on:
// - Instance is set at creation (a later manager replaces an earlier one) and cleared when it goes.
// - ShowPanel always hides the loading container; the cover panel follows the value.
// - Start-up order (Start): frame rate 60; record loaded; first session marked (first-start time
//   stored and saved); ad service started; remote configuration and the user id once analytics
//   is ready (at once, or from its ready handlers, once); app-open events bound for the whole
//   process; banner and medium rectangle off; then the bar and the text.
//   A manager started while the world's current scene is already nextScene skips the start-up
//   (the game has started; it keeps only its panels).
// - The bar shows elapsed scaled time, not load progress; "Main" is activated only when it is
//   full: after FirstSessionTimeLoader s in the first session; in later sessions after up to
//   SecondSessionTimeLoader s waiting for an app-open ad, a 0.1 s pause, and, if an ad became
//   ready, at most 0.5 s more. The ready ad is shown once "Main" has loaded.
#pragma once

#include "core/PublishedInstance.h"
#include "core/StaticEvent.h"
#include "platform/scene.h"
#include "platform/tasks.h"
#include "platform/ui.h"

namespace Managers {

class LoadingManager final : public engine::Component {
    ENGINE_COMPONENT(LoadingManager)
public:
    static LoadingManager* Instance(engine::World& world) { return PublishedInstance<LoadingManager>::Get(world); }
    static constexpr InstanceRule instanceRule = InstanceRule::LastWins;

    engine::Ref<engine::Object> panel;
    engine::Ref<engine::Object> loadingContainer;
    engine::Ref<engine::Image> loadingBar;
    engine::Ref<engine::Text> loadingText;
    float FirstSessionTimeLoader = 3;
    float SecondSessionTimeLoader = 6;
    // The scene loaded behind the bar.
    std::string nextScene = "Main";

    void Fields(engine::FieldVisitor& v) override {
        v.field("panel", panel);
        v.field("loadingContainer", loadingContainer);
        v.field("loadingBar", loadingBar);
        v.field("loadingText", loadingText);
        v.field("FirstSessionTimeLoader", FirstSessionTimeLoader);
        v.field("SecondSessionTimeLoader", SecondSessionTimeLoader);
        v.field("nextScene", nextScene);
    }
    void Validate(engine::Validation& v) const override;

    void Awake() override;
    void Start() override;

    // Hides the loading container (always) and shows the cover panel when value is true.
    void ShowPanel(bool value) {
        if (loadingContainer) loadingContainer->SetActive(false);
        if (panel) panel->SetActive(value);
    }

    // The services that need analytics: remote configuration, then the user id.
    void OnAnalyticsReady();
    void OnRemoteConfigFetched(bool result);

    bool isOpenAdsReady() const { return _isOpenAdsReady; }
    // The bar's width now, from 0 to its designed full width.
    float barWidth() const;
    float barFullWidth() const { return _barWidth; }

private:
    engine::Task LoadScene();
    engine::Task ShowLoadingText();
    engine::Task FrameWait();
    void SetBarWidth(float width);

    bool _isOpenAdsReady = false;
    float _barWidth = 0;
    StaticEvent<>::Subscription _onAdShown;
    StaticEvent<>::Subscription _onAdClosed;
};

}  // namespace Managers
