// The coins a player earns fly to a coin counter: whenever the balance rises, a handful of coins
// leave `source` along curves, one after another, and land on `target`, and the counter beside it
// counts up as they land; it pops at each landing and hides a moment after the last one. Drawn
// above every screen (the content puts it last), so it plays over the level transfer too.
//
// Rules callers rely on:
// - It hears the coins event (Util::UpdateCoinsValue); a fall of the balance (a purchase) or no
//   change flies nothing. A rise during a flight starts it again from the shown value.
// - The flight runs on real time, whatever the game's time scale; label shows the balance as it
//   counts (the saved balance is already the new one).
// - coinTemplate is an inactive object with a RectTransform (an Image on it); copies of it are
//   made under this object at the first flight and reused.
#pragma once

#include <string>
#include <vector>

#include "core/GlobalEvent.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace Ui {

class CoinFlight final : public engine::Component {
    ENGINE_COMPONENT(CoinFlight)
public:
    engine::Ref<engine::Object> coinTemplate;
    engine::Ref<engine::RectTransform> source;
    engine::Ref<engine::RectTransform> target;
    engine::Ref<engine::Object> counter;   // shown while coins fly (it holds the label)
    engine::Ref<engine::Text> label;
    int coins = 10;
    float flightSeconds = 0.6f;
    float spacingSeconds = 0.05f;

    void Fields(engine::FieldVisitor& v) override {
        v.field("coinTemplate", coinTemplate);
        v.field("source", source);
        v.field("target", target);
        v.field("counter", counter);
        v.field("label", label);
        v.field("coins", coins);
        v.field("flightSeconds", flightSeconds);
        v.field("spacingSeconds", spacingSeconds);
    }
    void Validate(engine::Validation& out) const override {
        if (!coinTemplate) out.Error("coinTemplate", "must name the coin to copy");
        if (!source || !target) out.Error(!source ? "source" : "target", "must name where the coins fly");
        if (coins < 1) out.Error("coins", "must be at least 1");
    }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    bool flying() const { return _flying; }
    long shownBalance() const { return _shown; }
    // How many coins have landed in the flight under way.
    int landed() const { return _landed; }

private:
    void OnCoins();
    void Play(long from, long to);
    engine::Vector2 CentreIn(const engine::RectTransform& r) const;  // in this object's units

    StaticEvent<>::Subscription _coinsEvent;
    std::vector<engine::Ref<engine::RectTransform>> _flock;
    long _balance = 0;  // the balance last heard
    long _from = 0, _to = 0, _shown = 0;
    float _clock = 0;
    bool _flying = false;
    int _landed = 0;
};

}  // namespace Ui
