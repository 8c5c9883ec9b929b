/*
 * Plays a rise of the coin balance as a flight of coins. The coins event reaches OnCoins, which
 * compares balances and calls Play; Play fills the pool and resets the clock, and LateUpdate works
 * out the whole picture from that clock until the flight ends. The count shown depends on how many
 * coins have landed, not on the saved balance.
 */
#include "ui/widgets/CoinFlight.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalVariable.h"
#include "platform/world.h"

namespace Ui {

namespace {

// A spread of starts and bends that looks random and is the same on every run.
float Wobble(int i, int salt) {
    // Keeps the fraction of a large sine and maps it from 0..1 to -1..1. Different salts give a
    // coin unrelated values for its start x, start y and bend.
    const float s = std::sin(static_cast<float>(i * 12.9898 + salt * 78.233)) * 43758.5453f;
    return (s - std::floor(s)) * 2 - 1;
}

float EaseInOut(float t) { return t * t * (3 - 2 * t); }

}  // namespace

void CoinFlight::Awake() {
    // Read before any event, so the first one has a balance to compare with.
    _balance = GlobalVariable::Of(world()).GameData.Coins;
    _coinsEvent = GlobalEvent::Of(world()).OnCoinsChange.Subscribe([this] { OnCoins(); });
}

void CoinFlight::Start() {
    if (auto* c = counter.get()) c->SetActive(false);
}

void CoinFlight::OnCoins() {
    const long now = GlobalVariable::Of(world()).GameData.Coins;
    // During a flight the count goes on from what the label shows: at 150 on the way to 200, a
    // rise to 250 plays 150 to 250.
    const long before = _flying ? _shown : _balance;
    _balance = now;
    if (now > before) Play(before, now);
}

// Returns the centre measured from this object's bottom left corner, or in screen units when it
// has no RectTransform.
engine::Vector2 CoinFlight::CentreIn(const engine::RectTransform& r) const {
    const engine::Rect s = r.screenRect();
    const engine::Vector2 centre{s.x + s.width / 2, s.y + s.height / 2};
    auto* own = object().GetComponent<engine::RectTransform>();
    if (!own) return centre;
    const engine::UiPlacement at = own->placement();
    const engine::Vector2 p = at.frame.ToLocal(centre);
    return {p.x - at.rect.x, p.y - at.rect.y};
}

void CoinFlight::Play(long from, long to) {
    engine::Object* tmpl = coinTemplate.get();
    if (!tmpl || !source || !target) return;
    // Only the shortfall is made. If coins is lowered later, the extra copies stay in the pool and
    // LateUpdate keeps them inactive.
    while (static_cast<int>(_flock.size()) < coins) {
        engine::Object* copy = world().Instantiate(*tmpl, &object());
        copy->SetActive(false);
        _flock.emplace_back(copy->GetComponent<engine::RectTransform>());
    }
    _from = from;
    _to = to;
    _shown = from;
    _clock = 0;
    _landed = 0;
    _flying = true;
    if (auto* c = counter.get()) c->SetActive(true);
    if (auto* l = label.get()) l->setText(std::to_string(_shown));
}

void CoinFlight::LateUpdate() {
    if (!_flying) return;
    _clock += world().time().unscaledDeltaTime;
    const engine::Vector2 a = CentreIn(*source), b = CentreIn(*target);
    int landed = 0;
    for (int i = 0; i < static_cast<int>(_flock.size()); ++i) {
        engine::RectTransform* coin = _flock[static_cast<size_t>(i)].get();
        if (!coin) continue;
        // Coin i leaves i * spacingSeconds late: with the defaults coin 4 starts at 0.2 s and
        // lands at 0.8 s. The lower bound avoids dividing by zero.
        const float t = (_clock - static_cast<float>(i) * spacingSeconds) / std::max(1e-3f, flightSeconds);
        if (t >= 1) ++landed;
        const bool up = t > 0 && t < 1 && i < coins;
        coin->object().SetActive(up);
        if (!up) continue;
        // Out from a spread round the source, bending sideways, into the target.
        const engine::Vector2 start{a.x + Wobble(i, 1) * 90, a.y + Wobble(i, 2) * 50};
        const engine::Vector2 bend{(start.x + b.x) / 2 + Wobble(i, 3) * 260, (start.y + b.y) / 2 - 120};
        const float e = EaseInOut(t), u = 1 - e;
        coin->anchorMin = coin->anchorMax = {0, 0};
        // A quadratic curve: it starts at start, is pulled toward bend and ends exactly on b.
        coin->anchoredPosition = {u * u * start.x + 2 * u * e * bend.x + e * e * b.x,
                                  u * u * start.y + 2 * u * e * bend.y + e * e * b.y};
        const float pop = 1.0f + 0.35f * std::sin(std::min(1.0f, t * 3) * 3.14159f);
        coin->object().setLocalScale({pop, pop, 1});
    }
    landed = std::min(landed, coins);
    if (landed != _landed) {
        _landed = landed;
        // Multiplying before dividing keeps small gains: 5 coins with 3 of 10 landed show 1 more,
        // and the last landing gives exactly _to.
        _shown = _from + (_to - _from) * _landed / coins;
        if (auto* l = label.get()) l->setText(std::to_string(_shown));
    }
    if (auto* t = target.get()) {
        // The counter's icon pops as each coin lands.
        const float since = _clock - (static_cast<float>(std::max(0, _landed - 1)) * spacingSeconds + flightSeconds);
        const float pop = _landed > 0 && since >= 0 && since < 0.12f ? 1.25f - since * 2 : 1.0f;
        t->object().setLocalScale({pop, pop, 1});
    }
    // With the defaults the last coin lands at 1.05 s and the counter hides at 1.55 s.
    const float end = static_cast<float>(coins - 1) * spacingSeconds + flightSeconds + 0.5f;
    if (_clock >= end) {
        _flying = false;
        _shown = _to;
        if (auto* c = counter.get()) c->SetActive(false);
    }
}

}  // namespace Ui
