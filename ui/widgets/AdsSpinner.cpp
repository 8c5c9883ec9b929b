/*
 * Drives a needle to and fro and turns its place into a number of coins. BeginSpin picks the
 * target and speed, then Update moves the needle in local space and afterwards looks up its zone
 * by world x. The text and GetCoinReward both read that one zone index. Once SetDisable has run,
 * Update returns at once, so needle and zone hold still until the next BeginSpin.
 */
#include "ui/widgets/AdsSpinner.h"

#include <string>

#include "platform/tween.h"
#include "platform/world.h"

namespace Ui {

void AdsSpinner::Validate(engine::Validation& v) const {
    if (!pointer) v.Error("pointer", "must name the needle's rectangle");
    if (limitPoints.size() < 2) v.Error("limitPoints", "needs at least two points");
    for (size_t i = 0; i < limitPoints.size(); ++i)
        if (!limitPoints[i]) v.Error("limitPoints[" + std::to_string(i) + "]", "must name a rectangle");
    for (size_t i = 0; i < checkPoints.size(); ++i)
        if (!checkPoints[i]) v.Error("checkPoints[" + std::to_string(i) + "]", "must name a rectangle");
    if (!(moveTime > 0)) v.Error("moveTime", "must be above 0");
}

// BeginSpin may already have run from WinPanel::Show; running it again only sets the same target
// and speed.
void AdsSpinner::Start() { BeginSpin(); }

void AdsSpinner::BeginSpin() {
    if (limitPoints.size() >= 2 && limitPoints[0] && limitPoints[1]) {
        _nextPos = limitPoints[0];
        // The first two points set the speed for the whole path: 500 units with moveTime 5 give
        // 100 units a second.
        const engine::Vector3 d = limitPoints[1]->object().localPosition() - limitPoints[0]->object().localPosition();
        // A zero or negative time would make the needle jump; it then stands still instead.
        _speed = moveTime > 0 ? d.magnitude() / moveTime : 0.0f;
    }
    disable = false;
    if (earnRewardButton) earnRewardButton->interactable = true;
}

void AdsSpinner::Update() {
    if (disable) return;
    Move();
    if (!pointer) return;
    const float x = pointer->object().position().x;
    // Neighbouring points bound a zone, so eight points make the seven zones that have coins. They
    // must stand in ascending x. On a shared bound both tests hold and the right-hand zone wins;
    // outside all zones the last index stays.
    for (size_t i = 0; i + 1 < checkPoints.size(); ++i) {
        if (!checkPoints[i] || !checkPoints[i + 1]) continue;
        if (x >= checkPoints[i]->object().position().x && x <= checkPoints[i + 1]->object().position().x &&
            static_cast<int>(i) != _checkPointIndex) {
            _checkPointIndex = static_cast<int>(i);
            UpdateCoinDisplay();
        }
    }
}

void AdsSpinner::Move() {
    if (!pointer || !_nextPos || limitPoints.empty()) return;
    engine::Object& needle = pointer->object();
    const engine::Vector3 target = _nextPos->object().localPosition();
    const engine::Vector3 at = needle.localPosition();
    // Arrival takes a frame of its own: the needle rests while the index moves on, wrapping from
    // the last point to the first.
    if ((target - at).sqrMagnitude() < 1e-10f) {
        _nextPosIndex = (_nextPosIndex + 1) % static_cast<int>(limitPoints.size());
        _nextPos = limitPoints[static_cast<size_t>(_nextPosIndex)];
        return;
    }
    // Toward the target by this frame's share, stopping on it rather than passing it.
    const float step = _speed * world().time().deltaTime;
    const engine::Vector3 d = target - at;
    const float left = d.magnitude();
    // At 100 units a second a 0.02 s frame moves 2 units; with 1.5 left the needle lands on the
    // target. left is above zero here because arrival returned earlier.
    needle.setLocalPosition(step >= left ? target : at + d * (step / left));
}

void AdsSpinner::UpdateCoinDisplay() {
    if (!textCoin) return;
    engine::Object& o = textCoin->object();
    engine::tweens::Scale(o, 1.0f, 0.0f);
    engine::Ref<AdsSpinner> self(this);
    engine::Ref<engine::Text> text = textCoin;
    engine::tweens::Scale(o, 1.25f, 0.05f).OnComplete([self, text] {
        if (!self || !text) return;
        // The index is read when the growth ends, so if the zone changed again meanwhile the text
        // shows the newer one.
        text->setText(std::to_string(GetCoinDisplayByIndex(self->_checkPointIndex)));
        engine::tweens::Scale(text->object(), 1.0f, 0.1f);
    });
}

int AdsSpinner::GetCoinDisplayByIndex(int index) {
    return index >= 0 && index < static_cast<int>(spinnerZoneCoins.size()) ? spinnerZoneCoins[static_cast<size_t>(index)]
                                                                          : 0;
}

int AdsSpinner::GetCoinReward() const { return GetCoinDisplayByIndex(_checkPointIndex); }

void AdsSpinner::SetDisable() {
    disable = true;
    if (textCoin) engine::tweens::Scale(textCoin->object(), 1.0f, 0.0f);
}

}  // namespace Ui
